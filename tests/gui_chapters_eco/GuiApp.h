#pragma once

#include <QApplication>
#include <QString>

#include <ostream>

// One application object for the whole test program, on the offscreen platform unless told otherwise.
inline void ensureGuiApp()
{
    if (QApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "test_gui_chapters_eco";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
