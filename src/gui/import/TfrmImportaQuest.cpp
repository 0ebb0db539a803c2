/*
 * Shows a questionnaire import while it runs, on the same thread as the window. Executa() shows
 * the dialog, runs QuestionnaireImport and then enters exec() so that the log can be read.
 * Meanwhile addLine() collects log lines in m_pending, and showProgress() from time to time writes
 * them out, moves the bar and lets Qt handle events, which is how a click on Cancel gets through.
 * m_importing guards the ways of closing, and m_cancelRequested travels back to the import as
 * showProgress()'s result.
 */
#include "TfrmImportaQuest.h"

#include "context/IContextoQari.h"
#include "import/QuestionnaireImport.h"
#include "store/TDmquestionario.h"
#include "text/TextRoutines.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {
// How often the window is repainted and its buttons heard while the import runs.
constexpr int kPumpMilliseconds = 40;
// The bar counts thousandths of the file.
constexpr int kBarSteps = 1000;

QString progressText(int read, int imported)
{
    return QStringLiteral("Questionários lidos: %1 - importados: %2").arg(read).arg(imported);
}
}

TfrmImportaQuest::TfrmImportaQuest(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImportaQuest"));
    setWindowTitle(QStringLiteral("Importação de questionário"));
    setModal(true);
    resize(760, 520);

    memoLog = new QPlainTextEdit(this);
    memoLog->setObjectName(QStringLiteral("memoLog"));
    memoLog->setReadOnly(true);
    memoLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    memoLog->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memoLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memoLog->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // An undo history would grow with each line appended to the log.
    memoLog->setUndoRedoEnabled(false);

    pbProgresso = new QProgressBar(this);
    pbProgresso->setObjectName(QStringLiteral("pbProgresso"));
    pbProgresso->setRange(0, kBarSteps);
    pbProgresso->setValue(0);
    lblProgresso = new QLabel(progressText(0, 0), this);
    lblProgresso->setObjectName(QStringLiteral("lblProgresso"));
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setAutoDefault(false);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setDefault(true);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmImportaQuest::btnCancelarClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmImportaQuest::btnFecharClick);

    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(pbProgresso, 1);
    progressRow->addWidget(lblProgresso);
    progressRow->addWidget(btnCancelar);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnFechar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(memoLog, 1);
    layout->addLayout(progressRow);
    layout->addLayout(buttons);
}

void TfrmImportaQuest::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfrmImportaQuest::FormShow()
{
    // Closing is offered once the import has ended; until then the cancel button stops it.
    btnFechar->setEnabled(!m_importing);
}

void TfrmImportaQuest::btnFecharClick()
{
    // The button is disabled during the import, but a direct call must not close the window under
    // it either.
    if (!m_importing)
        accept();
}

void TfrmImportaQuest::btnCancelarClick()
{
    // Escape, the close box and the button all lead here; without this test each further request
    // would add "cancelando..." to the label again.
    if (!m_importing || m_cancelRequested)
        return;
    // Sets a flag and no more: the import learns of it from the next showProgress() result.
    m_cancelRequested = true;
    btnCancelar->setEnabled(false);
    lblProgresso->setText(lblProgresso->text() + QStringLiteral(" - cancelando..."));
}

// Escape and the window's close box stop a running import instead of leaving it without its window.
void TfrmImportaQuest::reject()
{
    if (m_importing) {
        btnCancelarClick();
        return;
    }
    QDialog::reject();
}

void TfrmImportaQuest::closeEvent(QCloseEvent* event)
{
    if (m_importing) {
        // Refusing the event keeps the window visible while the import winds down; the user can
        // close it after finish().
        event->ignore();
        btnCancelarClick();
        return;
    }
    QDialog::closeEvent(event);
}

void TfrmImportaQuest::setLogLimits(int detailLines, int maxLines)
{
    m_detailLines = detailLines;
    m_maxLines = maxLines;
}

void TfrmImportaQuest::addLine(const QString& line)
{
    // Past m_detailLines the position lines are left out, and one notice takes the place of the
    // first of them. Other lines go on to the limit below.
    if (m_shownLines >= m_detailLines && line.startsWith(QStringLiteral("   Posição: "))) {
        if (!m_detailHidden) {
            m_detailHidden = true;
            m_pending << QStringLiteral("   (Registro longo: para poupar memória, a janela deixa de mostrar as posições aceitas; "
                                        "as mensagens e os resultados continuam.)");
            ++m_shownLines;
        }
        return;
    }
    if (m_shownLines >= m_maxLines)
        dropOlderLines();
    m_pending << line;
    ++m_shownLines;
}

// Keeps the newer half of what the window shows, with a first line that says how much went. The text is
// set anew rather than cut, so that the document gives back the memory of what it dropped.
void TfrmImportaQuest::dropOlderLines()
{
    // The pending lines must be in the document first, or the block count below would miss them
    // and they would land after the cut.
    flushLog();
    QTextDocument* document = memoLog->document();
    // With m_maxLines at 1000 and 1000 blocks shown, 500 go and 500 stay. With the notice on top
    // the window then holds 501.
    const int remove = document->blockCount() - m_maxLines / 2;
    if (remove <= 0)
        return;
    QTextCursor cursor(document->findBlockByNumber(remove));
    // Block numbers start at 0, so block number `remove` is the first one kept.
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    // selectedText() separates blocks with the Unicode paragraph separator, which has to become a
    // newline before the text is set again.
    const QString kept = cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    // Continuing the example, the next cut of 500 blocks includes the old notice, so the total
    // goes from 500 to 999.
    m_droppedLines += remove - (m_droppedLines > 0 ? 1 : 0);   // an earlier notice is no line of the log
    memoLog->setPlainText(QStringLiteral("   (As %1 linhas anteriores do registro foram retiradas da janela para poupar memória.)\n")
                              .arg(m_droppedLines)
                          + kept);
    // Counted from the document so that the notice line is included.
    m_shownLines = document->blockCount();
    QScrollBar* bar = memoLog->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void TfrmImportaQuest::flushLog()
{
    if (m_pending.isEmpty())
        return;
    QScrollBar* bar = memoLog->verticalScrollBar();
    // Must be read before appending, which moves the maximum. A user who has scrolled up to read
    // is not pulled back to the end.
    const bool following = bar->value() == bar->maximum();
    memoLog->appendPlainText(m_pending.join(QLatin1Char('\n')));
    m_pending.clear();
    if (following)
        bar->setValue(bar->maximum());
}

bool TfrmImportaQuest::showProgress(const QuestionnaireImport::Progress& progress)
{
    // Most of the cost lies in repainting, so calls that come sooner than this just return the
    // cancel flag.
    if (m_sincePump.elapsed() >= kPumpMilliseconds) {
        // An empty file would divide by zero. Otherwise 250 of 1000 bytes read gives 250 of the
        // bar's 1000 steps.
        if (progress.fileSize > 0)
            pbProgresso->setValue(static_cast<int>(progress.bytesRead * kBarSteps / progress.fileSize));
        // Leaves the "cancelando..." text standing once a cancel is asked for.
        if (!m_cancelRequested)
            lblProgresso->setText(progressText(progress.questionnairesRead, progress.questionnairesImported));
        flushLog();
        // A click handled here can set m_cancelRequested, so the flag is returned after this call
        // and takes effect at once.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        m_sincePump.restart();
    }
    return !m_cancelRequested;
}

void TfrmImportaQuest::finish(const QuestionnaireImport::Result& result)
{
    // From here on the window may be closed; Executa() calls this after success and failure alike.
    m_importing = false;
    // Writes out the lines that came in since the last pump.
    flushLog();
    pbProgresso->setValue(kBarSteps);
    lblProgresso->setText(progressText(result.questionnairesRead, result.questionnairesImported));
    btnCancelar->setEnabled(false);
    btnFechar->setEnabled(true);
    btnFechar->setFocus();
}

QuestionnaireImport::Result TfrmImportaQuest::Executa(const QString& arquivo, TDmquestionario& dm)
{
    // Set before show(), because FormShow() reads it to disable the close button.
    m_importing = true;
    m_cancelRequested = false;
    m_shownLines = 0;
    m_detailHidden = false;
    m_droppedLines = 0;
    // show() returns at once, unlike exec(), so the import can run in this same call.
    show();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    m_sincePump.start();
    // Declared outside the try block so that finish() has a result to show, a default one, when
    // the import throws.
    QuestionnaireImport::Result result;
    try {
        // Each questionnaire is stamped with this workstation.
        QuestionnaireImport import(*dm.DbQari(), IContextoQari::anoAtual(), TextRoutines::IdentificaEstacao());
        import.setLog([this](const QString& line) { addLine(line); });
        import.setProgress([this](const QuestionnaireImport::Progress& progress) { return showProgress(progress); });
        result = import.run(arquivo);
    } catch (...) {
        // Ends the importing state before the exception goes on to the caller; otherwise the
        // window would still refuse to close.
        finish(result);
        throw;
    }
    finish(result);
    exec();
    return result;
}
