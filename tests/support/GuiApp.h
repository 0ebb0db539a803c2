#pragma once

#include "QtPrinters.h"

#include <QApplication>

// One application object for the whole test program, on the offscreen platform unless told otherwise.
inline void ensureGuiApp()
{
    if (QApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "qari-test";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}
