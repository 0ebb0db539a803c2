#pragma once

#include "MainCommands.h"

#include <QKeySequence>
#include <QList>
#include <QString>

// The main window's commands as data: one row per menu item or tool button, from which the window
// builds its menus and tool bar and sets the command states of its two states (no company open,
// company open). Each menu item and its tool button share one handler.
class ShellCommandTable {
public:
    // What a state does with a command.
    enum class State {
        Enabled,
        Disabled,
        IfCompanies,   // enabled only when InfCad has rows (and whenever that changes)
        Unchanged,     // left as it is: set by the window that opens the company, or by the error list
    };

    // A menu of the menu bar, or a submenu of another menu.
    struct Menu {
        QString name;
        QString caption;
        QString parent;   // empty for a menu of the menu bar
    };

    struct Command {
        QString name;       // objectName of the action and of its tool button
        QString place;      // the menu it sits in, or kToolBar
        QString caption;    // menu caption; "%1" is the survey year; empty on the tool bar (the hint shows)
        QString hint;
        QString icon;       // AppArt command icon, empty for none
        QKeySequence shortcut;
        void (MainCommands::*handler)();
        State atStart;      // design, data module and first show
        State companyOpen;
        State afterClose;
        bool visible = true;
        bool separatorBefore = false;
    };

    static const QString kToolBar;

    static const QList<Menu>& menus();
    static const QList<Command>& commands();
    static const Command* find(const QString& name);
    // The names of the commands that a state sets to `state`, in table order.
    static QStringList names(State Command::*column, State state);
};
