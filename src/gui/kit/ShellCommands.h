#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class ChapterNavigator;
class ErrorMark;
class ProgramState;
class QPrinter;
class QWidget;
class TDmquestionario;
class TmForm;
class ValidationRunner;

// What the windows may ask of the main window: the program's state, the data module, the command
// states, the chapter navigator, the check and the two commands that other windows start. The main
// window implements it; dialogs and chapter windows know the shell only through it, so that they sit
// beside the main window, not above it.
class ShellCommands {
public:
    virtual ~ShellCommands();

    // The running shell, or null (set while the main window exists).
    static ShellCommands* instance();

    // The main window as the parent of dialogs.
    virtual QWidget* shellWidget() = 0;
    virtual ProgramState& state() = 0;
    virtual TDmquestionario* dataModule() const = 0;

    // Commands by name: a menu item ("mnAbrir") or a tool button ("sbAbreCnpj").
    virtual bool isCommandEnabled(const QString& name) const = 0;
    virtual void setCommandsEnabled(const QStringList& names, bool enabled) = 0;
    // The two states of the main window.
    virtual void EstadoEmpresaAberta() = 0;
    virtual void EstadoSemEmpresa() = 0;
    // A chapter that keeps the user until a field is valid locks the tool bar, the error list and
    // the tools menu.
    virtual void setShellLocked(bool locked) = 0;

    // The chapter navigator of the open company, or null; opening shows it for the company whose
    // rows the data module holds; closing answers false when it refused.
    virtual TmForm* mForm() const = 0;
    // The same navigator as the parts see it.
    virtual ChapterNavigator* navigator() const = 0;
    virtual TmForm* abreNavegador() = 0;
    virtual void preencheCabecalho() = 0;
    virtual bool fechaNavegador() = 0;

    // Runs the check on the open company and shows its error list; true when errors were found.
    virtual bool executaCritica() = 0;
    // The same check closing a company: the error mark is written in the check's own transaction, with
    // the acknowledgements it prunes, so that a company never has one without the other.
    virtual bool executaCriticaEMarca(const ErrorMark& marca) = 0;
    // The error list and its commands.
    virtual ValidationRunner* validacao() const = 0;

    // The previous-year import ("Importar") and the backup ("Cópia de Segurança").
    virtual void Importar() = 0;
    virtual void mnBackupClick() = 0;

    // The printer set-up of this run (queue, paper, orientation, copies): "Configurar Impressora"
    // edits it and every print starts from it. Made on first use, on the default queue, A4 portrait.
    QPrinter& impressora();

protected:
    ShellCommands();
    static void publish(ShellCommands* shell);

private:
    std::unique_ptr<QPrinter> m_impressora;
};
