/*
 * Lays out the first part of the questionnaire as a sequence of bands, built once in the
 * constructor. Most boxes name a field and, where the stored text is not printed as it is, a rule
 * that composes or suppresses it. The activity box has no field: a hook run before its band prints
 * queries the selected activity for the company in the bound data set's current row. That data set
 * must therefore be bound, open and on a row by then.
 */
#include "TrptQuest01.h"

#include "FormBands.h"
#include "QuestionnaireItems.h"
#include "ReportValues.h"
#include "context/IContextoQari.h"
#include "store/Dataset.h"

namespace {
using Field = FormBands::Field;
const Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
const Qt::Alignment kCentre = Qt::AlignCenter;

// Shorthand for a box bound to a field. The last member, an explicit box name, stays empty here;
// only the activity box, which has no field, sets it.
Field box(const QString& number, const QString& caption, qreal x, qreal width, const QString& field, const ValueRule& rule = {},
          Qt::Alignment align = kLeft)
{
    return Field{number, caption, x, width, field, rule, align, {}};
}

// A question answered by a code: the code's box, the question beside it and the options under it.
QList<ReportBand> question(const QString& title, const QString& field, const ValueRule& rule, const QStringList& options, int columns)
{
    // The band takes the field's name and is marked to stay with the legend returned after it, so
    // the two bands must be added together and in this order.
    ReportBand heading(ReportBand::Kind::Static, 7.0, field);
    heading.keepWithNext = true;
    heading.add(ReportItem::value(QRectF(0, 1.0, 12.0, 5.0), field, rule, kCentre));
    // Titles are trimmed because some callers pass them with a leading blank. The text can wrap
    // and stretch, since a long question may not fit on one line of 176 mm.
    ReportItem text = ReportItem::label(QRectF(14.0, 1.0, 176.0, 5.0), title.trimmed(), ReportFont::Group);
    text.wrap = true;
    text.stretch = true;
    heading.add(text);
    // The options start at the same 14 mm as the question text, clear of the code's box on the
    // left.
    ReportBand legend = FormBands::legend(options, columns, 14.0, 176.0);
    legend.height += 1.0;
    return {heading, legend};
}

// The previous CNPJ: when RAIZALT is filled, root/suffix-digits in the first box and a blank in its two
// partners; otherwise each part in its own box.
ValueRule previousCnpj(int part)
{
    // The part is 0 for the root's box, 1 for the suffix and 2 for the check digits. With RAIZALT
    // blank, each box falls back to its own field.
    return [part](const Dataset& data, const QString& field) {
        const QString root = data.text(QStringLiteral("RAIZALT"));
        if (root.trimmed().isEmpty())
            return data.text(field);
        if (part > 0)
            return QStringLiteral(" ");
        // RAIZALT "12345678", SUFXALT "0001" and DVALT "95" give "12345678/0001-95" in the first
        // box, while parts 1 and 2 have already returned a blank, so that nothing is printed
        // twice.
        return root + QLatin1Char('/') + data.text(QStringLiteral("SUFXALT")) + QLatin1Char('-') + data.text(QStringLiteral("DVALT"));
    };
}

ValueRule cnae()
{
    // The bound field is ignored and the two texts are joined, not added: CNAE "4120" and DVCNAE
    // "4" print "41204".
    return [](const Dataset& data, const QString&) { return data.text(QStringLiteral("CNAE")) + data.text(QStringLiteral("DVCNAE")); };
}

ValueRule linkedCnpj()
{
    // Adapts the formatter, which takes a string, to the signature of a rule; an unused link stays
    // an empty box.
    return [](const Dataset& data, const QString& field) { return ReportValues::cnpjLigacao(data.text(field)); };
}
}

// The selected-activity query is kept as a plain pointer and not deleted here, so it must outlive
// the report. It may be null, in which case the activity box prints empty.
TrptQuest01::TrptQuest01(Dataset* cnaeSel) : Trpt00(QStringLiteral("TrptQuest01")), m_cnaeSel(cnaeSel)
{
    // Read once, so the chapter title keeps the year that was current when the report was built,
    // while atividadeSelecionada() asks for the year again on each call.
    const QString year = IContextoQari::anoAtual();
    addBand(FormBands::part(QuestionnaireItems::parteI()));

    // 01: registration situation at 31 December of the survey year, and the date of the occurrence.
    addBand(FormBands::chapter(QStringLiteral("01 - SITUAÇÃO CADASTRAL EM 31/12/") + year));
    {
        ReportBand situation(ReportBand::Kind::Static, 13.0, QStringLiteral("SITCAD"));
        situation.add(ReportItem::label(QRectF(0, 0.3, 14.0, 4.0), QStringLiteral("Situação"), ReportFont::Small));
        situation.add(ReportItem::value(QRectF(0, 4.5, 12.0, 5.5), QStringLiteral("SITCAD"), {}, kCentre));
        const QStringList options = QuestionnaireItems::opcoesSituacao();
        // Options are 3.8 mm apart from 0.5 down. A third one ends at 11.7, inside the 13 mm band;
        // a fourth would end at 15.5 and need a taller band.
        for (int i = 0; i < options.size(); ++i)
            situation.add(ReportItem::label(QRectF(14.0, 0.5 + i * 3.8, 100.0, 3.6), options[i], ReportFont::Small));
        // The date starts at 120 mm, clear of the options, which end at 14 + 100 = 114.
        situation.add(ReportItem::label(QRectF(120.0, 0.3, 70.0, 4.0), QStringLiteral("02 - Data de Ocorrência: "), ReportFont::Number));
        situation.add(ReportItem::label(QRectF(120.0, 4.5, 9.0, 5.5), QStringLiteral("Mês:")));
        situation.add(ReportItem::value(QRectF(129.0, 4.5, 12.0, 5.5), QStringLiteral("MESOCOR"), {}, kCentre));
        situation.add(ReportItem::label(QRectF(146.0, 4.5, 9.0, 5.5), QStringLiteral("Ano:")));
        situation.add(ReportItem::value(QRectF(155.0, 4.5, 16.0, 5.5), QStringLiteral("ANOCOR"), {}, kCentre));
        addBand(situation);
    }

    // 02: identification.
    addBand(FormBands::chapter(QStringLiteral("02 - IDENTIFICAÇÃO DA EMPRESA")));
    // Each box is given as x and width on a 190 mm line. Here the boxes end at 24, 40, 52 and 190
    // with 2 mm between them, so widening one means moving those to its right.
    addBand(FormBands::fields({box({}, QStringLiteral("Raiz"), 0, 24, QStringLiteral("EMPRESA"), {}, kCentre),
                               box({}, QStringLiteral("Sufixo"), 26, 14, QStringLiteral("SUFXCNPJ"), {}, kCentre),
                               box({}, QStringLiteral("DV"), 42, 10, QStringLiteral("DVCNPJ"), {}, kCentre),
                               box({}, QStringLiteral("Firma ou Razão Social"), 54, 136, QStringLiteral("RAZAO"))}));

    // 03: head office.
    addBand(FormBands::chapter(QStringLiteral("03 - DADOS CADASTRAIS DA SEDE DA EMPRESA")));
    // The three CNPJ boxes share one rule with different part numbers. They must keep parts 0, 1
    // and 2 in this order, because only the first prints the joined number.
    addBand(FormBands::fields({box(QStringLiteral("01"), QStringLiteral("Firma ou Razão Social"), 0, 120, QStringLiteral("RAZAOALT")),
                               box(QStringLiteral("02"), QStringLiteral("CNPJ "), 122, 43, QStringLiteral("RAIZALT"), previousCnpj(0), kCentre),
                               box({}, {}, 166, 13, QStringLiteral("SUFXALT"), previousCnpj(1), kCentre),
                               box({}, {}, 180, 10, QStringLiteral("DVALT"), previousCnpj(2), kCentre)}));
    addBand(FormBands::fields({box(QStringLiteral("03"), QStringLiteral("Tipo de Logradouro (rua, avenida, rodovia, etc..)"), 0, 62,
                                   QStringLiteral("DESC_LOG")),
                               box({}, QStringLiteral("Nome do Logradouro"), 64, 126, QStringLiteral("LOGRAD"))}));
    addBand(FormBands::fields({box(QStringLiteral("04"), QStringLiteral("Número"), 0, 30, QStringLiteral("NUMLOG")),
                               box(QStringLiteral("05"), QStringLiteral("Complemento"), 32, 66, QStringLiteral("COMPLEM")),
                               box(QStringLiteral("06"), QStringLiteral("Bairro/Distrito/Localidade"), 100, 90, QStringLiteral("BAIRRO"))}));
    // The printed numbers belong to the questions, not to the position on the line, so 09 stands
    // before 07 and 08.
    addBand(FormBands::fields({box(QStringLiteral("09"), QStringLiteral("Sigla UF"), 0, 24, QStringLiteral("SIGLAUF"), {}, kCentre),
                               box(QStringLiteral("07"), QStringLiteral("Nome do Município da Sede"), 26, 92, QStringLiteral("MUNICIP")),
                               box(QStringLiteral("08"), QStringLiteral("CEP"), 120, 30, QStringLiteral("CEP"), {}, kCentre),
                               box({}, QStringLiteral("Nome do Distrito "), 152, 38, QStringLiteral("NDISTREMP"))}));
    {
        // Telephone and activity code, then the activity selected for the company.
        ReportBand phone = FormBands::fields(
            {box(QStringLiteral("10"), QStringLiteral("DDD"), 0, 20, QStringLiteral("DDD"), {}, kCentre),
             box(QStringLiteral("11"), QStringLiteral("Telefone"), 22, 34, QStringLiteral("TELEFONE"), {}, kCentre),
             box(QStringLiteral("13"), QStringLiteral("CNAE"), 58, 24, QStringLiteral("CNAE"), cnae(), kCentre),
             Field{{}, QStringLiteral("Código CNAE Seleção / Descrição CNAE Seleção"), 84, 106, {}, {}, kLeft, QStringLiteral("CNAESEL")}});
        // The box has only the name CNAESEL, and the hook fills it through that name. The lookup
        // waits until printing because the constructor has no data set yet. The hook captures
        // this, which ties the band to the life of the report.
        phone.beforePrint = [this](ReportBand& band) {
            band.setText(QStringLiteral("CNAESEL"), atividadeSelecionada());
            return true;
        };
        addBand(phone);
    }
    addBand(FormBands::fields(
        {box(QStringLiteral("14"), QStringLiteral("Endereço virtual (site, Facebook, Instagram ou outro)"), 0, 190, QStringLiteral("SITE"))}));

    // 03A: collection unit.
    addBand(FormBands::chapter(QStringLiteral("03A - DADOS CADASTRAIS DA UNIDADE DE COLETA")));
    addBand(FormBands::fields({box(QStringLiteral("09A"), QStringLiteral("Sigla UF"), 0, 24, QStringLiteral("SGLUFUC"), {}, kCentre),
                               box(QStringLiteral("07A"), QStringLiteral("Nome do Município da Unidade de Coleta"), 26, 100, QStringLiteral("NMUNUC")),
                               box({}, QStringLiteral("Nome do Distrito"), 128, 62, QStringLiteral("NDISTRUC"))}));
    addBand(FormBands::fields({box(QStringLiteral("03A"), QStringLiteral("Tipo de Logradouro (rua, avenida, rodovia, etc.)"), 0, 62,
                                   QStringLiteral("DESC_LOG_UC")),
                               box({}, QStringLiteral("Nome do Logradouro"), 64, 126, QStringLiteral("NOMLOGUC"))}));
    addBand(FormBands::fields({box(QStringLiteral("04A"), QStringLiteral("Número"), 0, 30, QStringLiteral("NUMLOGUC")),
                               box(QStringLiteral("05A"), QStringLiteral("Complemento"), 32, 50, QStringLiteral("COMPLUC")),
                               box(QStringLiteral("06A"), QStringLiteral("Bairro/Distrito/Localidade"), 84, 74, QStringLiteral("BAIRROUC")),
                               box(QStringLiteral("08A"), QStringLiteral("CEP"), 160, 30, QStringLiteral("CEPUC"), {}, kCentre)}));
    // The question numbered 02A covers two boxes, the suffix and its digits; a wider gap of 4 mm,
    // from 62 to 66, sets the telephone apart from them.
    addBand(FormBands::fields({box(QStringLiteral("02A"), QStringLiteral("Sufixo/DV da Unidade de Coleta"), 0, 50, QStringLiteral("UCALT"), {}, kCentre),
                               box({}, QStringLiteral("DV"), 52, 10, QStringLiteral("DVUCALT"), {}, kCentre),
                               box(QStringLiteral("10A"), QStringLiteral("DDD"), 66, 20, QStringLiteral("DDDUC"), {}, kCentre),
                               box({}, QStringLiteral("Telefone"), 88, 26, QStringLiteral("TELUC"), {}, kCentre),
                               box({}, QStringLiteral("E-mail"), 116, 74, QStringLiteral("EMAILUC"))}));

    // 04: complementary data.
    addBand(FormBands::chapter(QStringLiteral("04 - DADOS CADASTRAIS COMPLEMENTARES")));
    // A stored "00" leaves the code's box empty, while the options are printed all the same.
    addBands(question(QStringLiteral("03 - Mudanças Estruturais"), QStringLiteral("MUDEST"), ReportValues::regraExceto(QStringLiteral("00")),
                      QuestionnaireItems::opcoesMudancas(), 2));
    addBands(question(QStringLiteral(" 03A. Outras formas de ligação entre empresas"), QStringLiteral("OUTFORMASLIG"),
                      ReportValues::regraExceto(QStringLiteral("00")), QuestionnaireItems::opcoesOutrasFormas(), 1));
    {
        // The boxes carry no caption of their own; the label added next serves all three and takes
        // the top 3.8 mm across the full width.
        ReportBand linked = FormBands::fields({box({}, {}, 0, 44, QStringLiteral("CNPJLIG1"), linkedCnpj(), kCentre),
                                               box({}, {}, 48, 44, QStringLiteral("CNPJLIG2"), linkedCnpj(), kCentre),
                                               box({}, {}, 96, 44, QStringLiteral("CNPJLIG3"), linkedCnpj(), kCentre)});
        linked.add(ReportItem::label(QRectF(0, 0, 190, 3.8), QStringLiteral(" 04 - CNPJ de ligação da Empresa ").trimmed(), ReportFont::Group));
        linked.height += 1.0;
        addBand(linked);
    }
    // The empty rule lets any stored code through, unlike the two questions above, which suppress
    // "00".
    addBands(question(QStringLiteral(" 05 - A empresa participa de consórcio(s) com outras empresas de construção? "), QStringLiteral("CONSORCIO"),
                      {}, QuestionnaireItems::opcoesConsorcio(), 2));
}

QString TrptQuest01::atividadeSelecionada()
{
    // The lookup needs a row to take the company from. A missing query, an unbound or closed data
    // set, or one without a current row gives an empty text instead of a failed query.
    Dataset* cad = dataSet();
    if (!m_cnaeSel || !cad || !cad->isOpen() || cad->currentRow() < 0)
        return {};
    // Closed first because the query may still hold the rows of the previous company; the new
    // parameters are set before it is opened again. It stays open afterwards, so other users of
    // the same query will find it on this company.
    m_cnaeSel->close();
    m_cnaeSel->setParam(QStringLiteral("pempresa"), cad->text(QStringLiteral("EMPRESA")));
    m_cnaeSel->setParam(QStringLiteral("pano"), IContextoQari::anoAtual());
    m_cnaeSel->open();
    if (m_cnaeSel->isEmpty())
        return {};
    // CNAESEL "4120", DVCNAESEL "4" and the description "Edifícios" give "4120-4 Edifícios". Only
    // the row the query stands on after opening is used.
    return m_cnaeSel->text(QStringLiteral("CNAESEL")) + QLatin1Char('-') + m_cnaeSel->text(QStringLiteral("DVCNAESEL")) + QLatin1Char(' ')
           + m_cnaeSel->text(QStringLiteral("DSCCNAESEL"));
}
