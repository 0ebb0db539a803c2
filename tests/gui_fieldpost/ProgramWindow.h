#pragma once

#include "store/Database.h"

#include <QStringList>
#include <QTimer>

#include <memory>

class TDmquestionario;
class TFrmQariInf;
class TmForm;
class QWidget;

// The program as a user meets it: the main window on a database folder, every chapter registered, and
// one company opened through the company dialog. Every message box is answered with its default
// button and its text kept.
class ProgramWindow {
public:
    ProgramWindow(const QString& dbFolder, const QString& root);
    ~ProgramWindow();

    bool ready() const { return m_form != nullptr; }
    // Makes the main window the active one again (after a message box, under the offscreen platform).
    bool activate();
    TmForm* form() const { return m_form; }
    Database& db() { return *m_db; }
    // Shows an outline item and answers the control of its chapter with that name.
    QWidget* control(int item, const QString& name);
    template <typename W>
    W* control(int item, const QString& name)
    {
        return qobject_cast<W*>(control(item, name));
    }
    QStringList boxTexts;

private:
    std::unique_ptr<Database> m_db;
    std::unique_ptr<TFrmQariInf> m_window;
    std::unique_ptr<TDmquestionario> m_dataModule;
    TmForm* m_form = nullptr;
    QTimer m_boxes;
};
