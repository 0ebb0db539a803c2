#pragma once

#include "ProgramState.h"
#include "MainCommands.h"
#include "ShellCommands.h"
#include "TFormFrame.h"
#include "validation/ErrorPanel.h"

#include <QHash>
#include <QPointer>
#include <QStringList>

class QAction;
class QLabel;
class QMenu;
class QMdiSubWindow;
class QSplitter;
class QToolBar;
class QToolButton;
class QTreeWidget;
class TDmquestionario;
class TmForm;
class ValidationRunner;

// The main window: a multiple-document frame with the menu, the tool bar, the hidden error-list panel
// and the status bar. It owns the program's state (ProgramState), which it publishes as the context
// (IContextoQari, IApoioValidacao), and offers the windows its commands through ShellCommands. It has
// two states: no company open, and a company open while the chapter navigator is shown.
class TFrmQariInf : public TFormFrame, public ShellCommands {
    Q_OBJECT
public:
    explicit TFrmQariInf(QWidget* parent = nullptr);
    ~TFrmQariInf() override;

    // ShellCommands
    QWidget* shellWidget() override { return this; }
    ProgramState& state() override { return *m_state; }

    // The data module connects the database after the window exists and tells it whether any company
    // is registered; the window follows its later answers too. The description matchers are loaded
    // from the database's folder here; false (after an error box naming the file) when one cannot be
    // read, and the program cannot go on.
    bool attachDataModule(TDmquestionario* dataModule);
    TDmquestionario* dataModule() const override;

    // Commands by name: a menu item ("mnAbrir") or a tool button ("sbAbreCnpj").
    QAction* command(const QString& name) const;
    bool isCommandEnabled(const QString& name) const override;
    void setCommandsEnabled(const QStringList& names, bool enabled) override;

    // The two states.
    void EstadoEmpresaAberta() override;
    void EstadoSemEmpresa() override;
    void setCompanyCommands(bool anyCompany);

    // The chapter navigator of the open company, or null.
    TmForm* mForm() const override;
    ChapterNavigator* navigator() const override;
    // Creates and shows the navigator for the company whose rows the data module holds.
    TmForm* abreNavegador() override;
    // Fills the navigator's header with the open company's CNPJ and name.
    void preencheCabecalho() override;
    // Closes the navigator; false when it refused (a kept empty justification).
    bool fechaNavegador() override;

    // The justification guard: false when the user keeps an empty justification.
    bool GravaJustificativas();

    // A chapter that keeps the user until a field is valid locks the tool bar, the error list and the
    // tools menu; while locked the window cannot be closed.
    void setShellLocked(bool locked) override;
    bool isShellLocked() const;

    // Runs the check on the open company and shows its error list; sets TemPendencias. The callers
    // have passed the justification guard.
    bool executaCritica() override;
    bool executaCriticaEMarca(const ErrorMark& marca) override;
    // The error list and its commands.
    ValidationRunner* validacao() const override { return m_validacao; }

    // The welcome notice has been shown (the first activation).
    bool AvisoMostrado = false;

    // The welcome notice shown on the first activation.
    static QString textoBoasVindas();

    // Controls
    QToolBar* ToolBar = nullptr;
    ErrorPanel* Panel2 = nullptr;
    QTreeWidget* lstListErros = nullptr;
    QSplitter* Splitter1 = nullptr;
    QLabel* statusHint = nullptr;
    QLabel* statusVersion = nullptr;
    QMenu* mnFerramentas = nullptr;

    // The handlers of the menu and tool-bar commands.
    MainCommands& handlers() { return m_handlers; }
    // The two commands that other windows start (ShellCommands).
    void Importar() override;
    void mnBackupClick() override;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormActivate();
    void buildCommands();
    void buildErrorPanel();
    void buildStatusBar();
    void deleteExchangeTables();
    void setStatusHint(const QString& hint);

    ProgramState* m_state = nullptr;
    MainCommands m_handlers;
    ValidationRunner* m_validacao = nullptr;
    bool m_shown = false;
    QHash<QString, QAction*> m_commands;
    QPointer<TDmquestionario> m_dataModule;
    QPointer<QMdiSubWindow> m_navigatorWindow;
    QPointer<TmForm> m_navigator;
};
