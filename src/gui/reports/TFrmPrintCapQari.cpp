/*
 * Offers the questionnaire's chapters as check boxes and turns the ticked ones into the
 * ChapterFlags that drive a QuestionnairePrint job. The constructor files each box in m_caixas
 * under its chapter code, and Flags() reads them back by the same codes. On "OK", Aceita() either
 * just closes when there is no data module, writes a PDF file through salvaPdf(), or opens one
 * preview per copy. Database errors raised while the data is gathered are shown in the report
 * error box.
 */
#include "TFrmPrintCapQari.h"

#include "GuiInteraction.h"
#include "ReportPreview.h"
#include "reports/PdfOutput.h"
#include "reports/QuestionnairePrint.h"
#include "reports/ReportErrorBox.h"
#include "store/DbError.h"
#include "store/TDmquestionario.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {
// The layout is installed on the box by being given it as parent; capitulo() depends on it,
// because it adds each check box through group->layout().
QGroupBox* grupo(QWidget* parent, const QString& name, const QString& title)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    new QVBoxLayout(box);
    return box;
}

QString textoNenhumCapitulo()
{
    return QStringLiteral("Selecione pelo menos um capítulo para imprimir.");
}
}

// The base constructor has already built cboxTodos, GroupBox1 and its layout, which the body
// fills. Its object name is replaced by this dialog's own.
TFrmPrintCapQari::TFrmPrintCapQari(QWidget* owner, int copias, const QString& empresa, TDmquestionario* dm, Interaction* ui)
    : TFrmPrintCapPai(owner), m_copias(copias), m_empresa(empresa), m_dm(dm), m_ui(ui)
{
    setObjectName(QStringLiteral("FrmPrintCapQari"));

    // The part boxes are child widgets of GroupBox1, which is what lets the base's
    // PercorreControles() reach the chapters inside them.
    QGroupBox* cadastro = grupo(GroupBox1, QStringLiteral("GroupBox4"), QStringLiteral("I - Informações Cadastrais"));
    // The last argument is the chapter code. It has to match one of ChapterFlags::codigos(), apart
    // from case, because Flags() looks the boxes up by those codes and a box under another code
    // would never be read.
    cBox02 = capitulo(cadastro, QStringLiteral("cBox02"), QStringLiteral("02 - Identificação da Empresa"), QStringLiteral("02"));
    cBox03 = capitulo(cadastro, QStringLiteral("cBox03"), QStringLiteral("03 - Dados Cadastrais da Sede da Empresa"), QStringLiteral("03"));
    cBox03a = capitulo(cadastro, QStringLiteral("cBox03a"), QStringLiteral(" 03A - Dados Cadastrais da Unidade de Coleta"), QStringLiteral("03A"));
    cBox04 = capitulo(cadastro, QStringLiteral("cBox04"), QStringLiteral("04 - Dados Cadastrais Complementares"), QStringLiteral("04"));

    QGroupBox* economia = grupo(GroupBox1, QStringLiteral("GroupBox3"), QStringLiteral("II - Informações Econômicas da Empresa"));
    cBoxA = capitulo(economia, QStringLiteral("cBoxA"), QStringLiteral("A - Pessoal Ocupado e Salários, Retiradas e Outras Remunerações no Ano"),
                     QStringLiteral("A"));
    cBoxB = capitulo(economia, QStringLiteral("cBoxB"), QStringLiteral("B - Demonstrativo da Receita no Ano"), QStringLiteral("B"));
    cBoxB1 = capitulo(economia, QStringLiteral("cBoxB1"), QStringLiteral("B1 - Receita Líquida"), QStringLiteral("B1"));
    cBoxB2 = capitulo(economia, QStringLiteral("cBoxB2"), QStringLiteral("B2 - Demais Receitas"), QStringLiteral("B2"));
    cBoxB3 = capitulo(economia, QStringLiteral("cBoxB3"), QStringLiteral("B3 - Receitas da Construção no Exterior"), QStringLiteral("B3"));
    cBoxC = capitulo(economia, QStringLiteral("cBoxC"), QStringLiteral("C - Custos e Despesas no Ano"), QStringLiteral("C"));
    cBoxC1 = capitulo(economia, QStringLiteral("cBoxC1"), QStringLiteral("C1 - Gastos de Pessoal"), QStringLiteral("C1"));
    cBoxC2 = capitulo(economia, QStringLiteral("cBoxC2"), QStringLiteral("C2 - Custos das Obras e/ou Serviços da Construção"), QStringLiteral("C2"));
    cBoxC2A = capitulo(economia, QStringLiteral("cBoxC2A"), QStringLiteral("C2A - Custos de Incorporação de Imóveis Construídos por Terceiros"),
                       QStringLiteral("C2A"));
    cBoxC3 = capitulo(economia, QStringLiteral("cBoxC3"), QStringLiteral("C3 - Demais Custos e Despesas"), QStringLiteral("C3"));
    cBoxD = capitulo(economia, QStringLiteral("cBoxD"),
                     QStringLiteral("Resultado do Exercício antes das Participações, da Provisão para o IR e Contribuição Social sobre o "
                                    "Lucro Líquido"),
                     QStringLiteral("D"));
    cBoxE = capitulo(economia, QStringLiteral("cBoxE"), QStringLiteral("E - Aquisições e Baixas de Ativos Tangíveis realizada no Ano e Ativo"),
                     QStringLiteral("E"));
    cBoxE1 = capitulo(economia, QStringLiteral("cBoxE1"), QStringLiteral("E1 - Aquisições (exceto leasing), Produção Própria e Melhorias"),
                      QStringLiteral("E1"));
    cBoxE2 = capitulo(economia, QStringLiteral("cBoxE2"), QStringLiteral("E2 - Baixas"), QStringLiteral("E2"));
    cBoxE3 = capitulo(economia, QStringLiteral("cBoxE3"), QStringLiteral("E3 - Ativo"), QStringLiteral("E3"));
    cBoxF = capitulo(economia, QStringLiteral("cBoxF"), QStringLiteral("F - Terceirização da Mão-de-Obra"), QStringLiteral("F"));

    QGroupBox* atividade = grupo(GroupBox1, QStringLiteral("GroupBox6"), QStringLiteral("III - Informações da Atividade de Construção no País"));
    cBoxG = capitulo(atividade, QStringLiteral("cBoxG"), QStringLiteral("G - Materiais de Construção Consumidos"), QStringLiteral("G"));
    cBoxH = capitulo(atividade, QStringLiteral("cBoxH"),
                     QStringLiteral("H - Obras e/ou Serviços da Construção executados no Ano, por Tipo de Cliente"), QStringLiteral("H"));
    cBoxI = capitulo(atividade, QStringLiteral("cBoxI"), QStringLiteral("I  - Tipos de Obras e/ou Serviços da Construção executados no Ano"),
                     QStringLiteral("I"));

    QGroupBox* regional = grupo(GroupBox1, QStringLiteral("GroupBox5"), QStringLiteral("IV - Regionalização das Informações"));
    cBoxIV = capitulo(regional, QStringLiteral("cBoxIV"), QStringLiteral("IV - Regionalização das Informações"), QStringLiteral("IV"));

    QGroupBox* final = grupo(GroupBox1, QStringLiteral("GroupBox2"), QStringLiteral("V - Identificação e Observações e justificativas"));
    cBoxObs = capitulo(final, QStringLiteral("cBoxObs"), QStringLiteral("Observações"), QStringLiteral("Obs"));
    cBoxId = capitulo(final, QStringLiteral("cBoxId"), QStringLiteral("Identificação"), QStringLiteral("Id"));
    cBoxJust = capitulo(final, QStringLiteral("cBoxJust"), QStringLiteral("Justificativas"), QStringLiteral("Just"));

    // Parts I, III, IV and V on the left, the long part II on the right.
    auto* grid = new QGridLayout;
    auto* left = new QVBoxLayout;
    for (QGroupBox* box : {cadastro, atividade, regional, final})
        left->addWidget(box);
    left->addStretch(1);
    // The grid only arranges the part boxes; their parent stays GroupBox1, so the walk over its
    // children is not affected by the two columns.
    grid->addLayout(left, 0, 0);
    grid->addWidget(economia, 0, 1);
    corpo()->addLayout(grid);
}

TFrmPrintCapQari::~TFrmPrintCapQari() = default;

QCheckBox* TFrmPrintCapQari::capitulo(QWidget* group, const QString& name, const QString& caption, const QString& code)
{
    auto* box = new QCheckBox(caption, group);
    box->setObjectName(name);
    group->layout()->addWidget(box);
    // Codes are stored in upper case and looked up the same way: "Obs" is kept as "OBS", and
    // caixa() finds it under either spelling.
    m_caixas.insert(code.toUpper(), box);
    // Without this the box would not untick "all chapters" when clicked, and Flags() would go on
    // returning every chapter.
    registraCapitulo(box);
    return box;
}

QCheckBox* TFrmPrintCapQari::caixa(const QString& codigo) const
{
    // A code without a box gives a null pointer, which Flags() checks for.
    return m_caixas.value(codigo.toUpper());
}

Interaction* TFrmPrintCapQari::ui() const
{
    return m_ui ? m_ui : &GuiInteraction::shared();
}

ChapterFlags TFrmPrintCapQari::Flags() const
{
    // The "all" box wins over the single boxes, which are not looked at while it is ticked.
    if (cboxTodos->isChecked())
        return ChapterFlags::todos();
    ChapterFlags flags;
    // Boxes are read independently: ticking B does not tick B1 here, and bitsDe() alone decides
    // which bits a code stands for. With only B1 and F ticked, the result is built from the bits
    // of those two codes, and with nothing ticked it stays empty.
    for (const QString& code : ChapterFlags::codigos()) {
        const QCheckBox* box = caixa(code);
        if (box && box->isChecked())
            flags.setAll(ChapterFlags::bitsDe(code));
    }
    return flags;
}

// Needs a data module, since m_dm is dereferenced at once; Aceita() has dealt with the null case
// before calling it. Returns true only once the file is written.
bool TFrmPrintCapQari::salvaPdf(const ChapterFlags& flags)
{
    QuestionnairePrint job(*m_dm, m_empresa);
    ReportDocument document;
    try {
        // The document is built before the file is asked for, so a database error or an empty
        // result ends the command without a pointless file choice.
        document = job.imprime(flags);
    } catch (const DbError& error) {
        ReportErrorBox::mostra(error.message());
        return false;
    }
    if (document.isEmpty())
        return false;
    const QString start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The company's root goes into the suggested name, so root 123 gives
    // "QuestionarioQARI_123.pdf"; the blank questionnaire has no root and gets the plain name.
    const QString name = m_empresa.isEmpty() ? QStringLiteral("QuestionarioQARI.pdf") : QStringLiteral("QuestionarioQARI_%1.pdf").arg(m_empresa);
    QString path = ui()->chooseSaveFile(QStringLiteral("Salvar como PDF"), QDir(start).filePath(name), QStringLiteral("Arquivos PDF (*.pdf)"));
    // A cancelled file choice also returns false, which leaves the chapter selection open.
    if (path.isEmpty())
        return false;
    // A name typed without the extension gets it here, and ".PDF" in capitals is accepted as it
    // is.
    if (QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".pdf");
    QString error;
    if (!PdfOutput::grava(document, path, QStringLiteral("Questionário QARI"), &error)) {
        ui()->MsgErro(error);
        return false;
    }
    ui()->MsgInformacao(QStringLiteral("Arquivo gravado: %1").arg(QDir::toNativeSeparators(path)));
    return true;
}

void TFrmPrintCapQari::Aceita()
{
    const ChapterFlags flags = Flags();
    // This happens when the user unticks "all chapters" and picks none. Returning without accept()
    // keeps the dialog open for a choice.
    if (flags.isEmpty()) {
        ui()->MsgAviso(textoNenhumCapitulo());
        return;
    }
    // Counts the previews opened by this "OK", so it starts again from zero with each attempt.
    m_previas = 0;
    // Without a data module nothing can be queried; the dialog just closes as accepted, and the
    // caller can still read the choice through Flags().
    if (!m_dm) {
        accept();
        return;
    }
    // On this path the dialog closes only after a successful save, so a cancelled or failed one
    // can be tried again with the same chapters.
    if (SalvaEmPdf()) {
        if (salvaPdf(flags))
            accept();
        return;
    }
    QuestionnairePrint job(*m_dm, m_empresa);
    // Each copy is a round of its own with fresh queries and its own preview: 3 copies open three
    // previews, one after the other. An error or an empty document ends the remaining rounds.
    for (int copy = 0; copy < m_copias; ++copy) {
        try {
            job.AbreConsultas(flags);
        } catch (const DbError& error) {
            ReportErrorBox::mostra(error.message());
            // The failure comes before CriaRelatorios(), so this round has no reports to release.
            break;
        }
        job.CriaRelatorios(flags);
        // The order matters: the queries are opened, the reports are created from them, and only
        // then can the document be taken.
        const ReportDocument document = job.documento();
        if (document.isEmpty()) {
            job.LiberaRelatorios();
            break;
        }
        ReportPreview preview(document, this, m_ui);
        ++m_previas;
        // Blocks until the preview is closed, and its result is not used, so closing one preview
        // does not cancel the next copy. The reports are released only after that.
        preview.exec();
        job.LiberaRelatorios();
    }
    // Reached after a full run and also after an early stop, so unlike the PDF path the dialog
    // closes even when an error was shown.
    accept();
}
