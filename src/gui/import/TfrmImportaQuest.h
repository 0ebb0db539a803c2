#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QStringList>

#include "import/QuestionnaireImport.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class TDmquestionario;

// "Importação de questionário": the log of a CSV import, written while the import runs. The import
// runs on the user-interface thread and lets pending events run as it goes, so the window stays alive:
// a progress bar with the number of questionnaires read, and a cancel button that stops the import
// after the record being written (the records already written stay). The window stays open after the
// import until the user closes it.
class TfrmImportaQuest : public QDialog {
    Q_OBJECT
public:
    explicit TfrmImportaQuest(QWidget* parent = nullptr);

    // Shows the window, imports the file through the data module and waits until the user closes it.
    QuestionnaireImport::Result Executa(const QString& arquivo, TDmquestionario& dm);
    bool importing() const { return m_importing; }

    // The log of a file of thousands of questionnaires holds millions of lines: past `detailLines` the
    // window stops showing the positions that were accepted (messages, headings and outcomes go on), and
    // past `maxLines` it drops the older half of what it shows, saying so, so that its memory stays bounded.
    void setLogLimits(int detailLines, int maxLines);

    QPlainTextEdit* memoLog = nullptr;
    QProgressBar* pbProgresso = nullptr;
    QLabel* lblProgresso = nullptr;
    QPushButton* btnCancelar = nullptr;
    QPushButton* btnFechar = nullptr;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    void btnFecharClick();
    void btnCancelarClick();
    void addLine(const QString& line);
    bool showProgress(const QuestionnaireImport::Progress& progress);
    void flushLog();
    void dropOlderLines();
    void finish(const QuestionnaireImport::Result& result);

    int m_detailLines = 100000;
    int m_maxLines = 250000;
    int m_shownLines = 0;
    bool m_detailHidden = false;
    qint64 m_droppedLines = 0;
    bool m_importing = false;
    bool m_cancelRequested = false;
    QStringList m_pending;
    QElapsedTimer m_sincePump;
};
