#pragma once

#include <QDialog>
#include <QStringList>

struct ResultSet;
class QLabel;
class QPushButton;
class QTreeWidget;
class ShellCommands;

// The company selection dialog: lists registered companies (or those of a backup) and lets the user
// pick one to open, delete, back up, restore or bring from last year.
class TFrmAbreCnpj : public QDialog {
    Q_OBJECT
public:
    enum class Modo { Backup = 0, Restaurar = 1, Abrir = 2, Importar = 3 };

    TFrmAbreCnpj(Modo modo, ShellCommands* shell);

    Modo modo() const { return m_modo; }
    // Set when the dialog was created for the New-questionnaire recovery and the root is in the backup.
    bool encontrado() const { return m_encontrado; }
    QStringList selectedRoots() const;

    QLabel* LblCnpjs = nullptr;
    QTreeWidget* LstCnpjs = nullptr;
    QPushButton* btnok = nullptr;
    QPushButton* btnexcluir = nullptr;
    QPushButton* btncancela = nullptr;
    QPushButton* BtnAvRest = nullptr;

    void btnokClick();
    void btnexcluirClick();
    void BtnAvRestClick();
    void btncancelaClick();

protected:
    void done(int result) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void fillFromCompanies();
    void fillFromBackup();
    void addRows(const ResultSet& rows);
    void selectionChanged();

    ShellCommands* m_shell;
    Modo m_modo;
    bool m_encontrado = false;
    bool m_shown = false;
};
