#pragma once

#include <QWidget>

struct ErrorSelection;
class ErrorMark;
class QAction;
class QTreeWidget;
class ShellCommands;
class ValidationRunner;

// The main window's error-list panel (Panel2): the grey title bar panListTitle (a click closes the
// list), the list lstListErros with its pop-up menu, and the runner that fills it. It hands a chosen
// error's fields to the navigation state and the chapter navigator, and prints the list through the
// shell's printing part.
class ErrorPanel : public QWidget {
    Q_OBJECT
public:
    explicit ErrorPanel(ShellCommands& shell, QWidget* parent = nullptr);

    // The two "Exibir Lista de Erros" commands, which the list enables and renames.
    void setComandosLista(const QList<QAction*>& commands);

    ValidationRunner* validacao() const { return m_validacao; }

    // Runs the check on the open company and shows the list; sets TemPendencias: errors were found
    // or the run failed half way (a run that failed proves nothing).
    bool executaCritica(const ErrorMark* marca = nullptr);
    // "Exibir Lista de Erros": shows or hides the panel.
    void toggle();
    // A company was closed: empty list, hidden panel at its first height.
    void clear();
    // The title's click: hides the panel.
    void panListTitleClick();
    // "Imprimir Erros" of the pop-up menu.
    void imprime();
    // An error chosen in the list: its fields become the navigation state and the navigator opens the
    // chapter of the first one.
    void selecionaErro(const ErrorSelection& selection);

    QWidget* panListTitle = nullptr;
    QTreeWidget* lstListErros = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTitle();
    void buildList();
    void leEstadoDaLista();

    ShellCommands& m_shell;
    ValidationRunner* m_validacao = nullptr;
    QList<QAction*> m_commands;
};
