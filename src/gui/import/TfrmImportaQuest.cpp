#include "TfrmImportaQuest.h"

#include "store/TDmquestionario.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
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
    if (!m_importing)
        accept();
}

void TfrmImportaQuest::btnCancelarClick()
{
    if (!m_importing || m_cancelRequested)
        return;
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
        event->ignore();
        btnCancelarClick();
        return;
    }
    QDialog::closeEvent(event);
}

void TfrmImportaQuest::addLine(const QString& line)
{
    m_pending << line;
}

void TfrmImportaQuest::flushLog()
{
    if (m_pending.isEmpty())
        return;
    QScrollBar* bar = memoLog->verticalScrollBar();
    const bool following = bar->value() == bar->maximum();
    memoLog->appendPlainText(m_pending.join(QLatin1Char('\n')));
    m_pending.clear();
    if (following)
        bar->setValue(bar->maximum());
}

bool TfrmImportaQuest::showProgress(const QuestionnaireImport::Progress& progress)
{
    if (m_sincePump.elapsed() >= kPumpMilliseconds) {
        if (progress.fileSize > 0)
            pbProgresso->setValue(static_cast<int>(progress.bytesRead * kBarSteps / progress.fileSize));
        if (!m_cancelRequested)
            lblProgresso->setText(progressText(progress.questionnairesRead, progress.questionnairesImported));
        flushLog();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        m_sincePump.restart();
    }
    return !m_cancelRequested;
}

void TfrmImportaQuest::finish(const QuestionnaireImport::Result& result)
{
    m_importing = false;
    flushLog();
    pbProgresso->setValue(kBarSteps);
    lblProgresso->setText(progressText(result.questionnairesRead, result.questionnairesImported));
    btnCancelar->setEnabled(false);
    btnFechar->setEnabled(true);
    btnFechar->setFocus();
}

QuestionnaireImport::Result TfrmImportaQuest::Executa(const QString& arquivo, TDmquestionario& dm)
{
    m_importing = true;
    m_cancelRequested = false;
    show();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    m_sincePump.start();
    QuestionnaireImport::Result result;
    try {
        result = dm.ImportaQuestionarios(
            arquivo, [this](const QString& line) { addLine(line); },
            [this](const QuestionnaireImport::Progress& progress) { return showProgress(progress); });
    } catch (...) {
        finish(result);
        throw;
    }
    finish(result);
    exec();
    return result;
}
