#pragma once

class QWidget;

// The input rules that the economic, activity, regional and informant chapters attach to their
// fields. The rules themselves are the program's shared ones; this class is the one place where
// these chapters reach them, one call per kind of field.
class EcoFieldRules {
public:
    // Digits only ("Digite somente números."), Enter moves on.
    static void numberRule(QWidget* field);
    // No digits ("Digite somente letras."), Enter moves on.
    static void letterRule(QWidget* field);
    // Every key; Enter moves on.
    static void enterRule(QWidget* field);
    // Ctrl+C and Ctrl+V empty the clipboard's text.
    static void copyLock(QWidget* field);
    // An empty context menu instead of the field's own clipboard menu.
    static void emptyMenu(QWidget* field);
    // The light blue of the navigator's host panel.
    static void panelColour(QWidget* panel);
};
