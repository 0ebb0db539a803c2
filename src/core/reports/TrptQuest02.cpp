/*
 * Lays out the second part of the questionnaire in the constructor, chapter A first and then
 * chapter B. Most lines come from section lists, with ruleOf choosing the print rule from the kind
 * the line's column has in the dictionary. The monthly staff and the VB320 question are built by
 * hand, because they put two boxes side by side.
 */
#include "TrptQuest02.h"

#include "FormBands.h"
#include "QuestionnaireItems.h"
#include "ReportValues.h"
#include "context/IContextoQari.h"
#include "questionnaire/QuestionnaireDictionary.h"

namespace {
// Head counts are printed as stored; every other item is money.
bool isCount(const QString& column)
{
    const QuestionnaireItem* item = QuestionnaireDictionary::current().item(column);
    // A column the dictionary does not know yields null and is then treated as money.
    return item && item->kind == QuestionnaireItem::Kind::Count;
}

ValueRule ruleOf(const FormLine& line)
{
    // An empty rule leaves the stored text as it is; for money, the text for zero is fixed when
    // the rule is made.
    return isCount(line.column) ? ValueRule() : ReportValues::regraMoeda(TrptQuest02::textoZero());
}

// Two columns of six months: January to June on the left.
QList<ReportBand> monthlyStaff()
{
    QList<ReportBand> bands;
    const QStringList months = QuestionnaireItems::meses();
    for (int row = 0; row < 6; ++row) {
        ReportBand band(ReportBand::Kind::Static, FormBands::kLineHeight);
        for (int column = 0; column < 2; ++column) {
            // Row 0 gives items 9 and 15, that is VA009 with months[0] and VA015 with months[6].
            // The last row ends at item 20 with months[11], so meses() must supply twelve names.
            const int item = 9 + row + 6 * column;
            const qreal x = column * 97.0;
            const QString number = QStringLiteral("%1").arg(item, 2, 10, QLatin1Char('0'));
            band.add(FormBands::number(number, x, 0.5));
            band.add(ReportItem::label(QRectF(x + FormBands::kCaptionX, 0.5, 48.0, FormBands::kBoxHeight), months[item - 9]));
            band.add(ReportItem::value(QRectF(x + 60.0, 0.5, 30.0, FormBands::kBoxHeight), QStringLiteral("VA%1").arg(item, 3, 10, QLatin1Char('0'))));
        }
        bands.append(band);
    }
    return bands;
}

// Item VB320 as a pair of boxes: "[X]" in the first for "1", in the second for "0".
ReportBand simplesNacional()
{
    ReportBand band(ReportBand::Kind::Static, 7.0, QStringLiteral("VB320"));
    band.add(ReportItem::label(QRectF(FormBands::kCaptionX, 1.0, 70.0, 5.0), QuestionnaireItems::perguntaSimples(), ReportFont::Group));
    const QStringList options = QuestionnaireItems::opcoesSimples();
    // Options, marks and names are matched by index, so their order must stay the same or the
    // cross lands beside the wrong answer.
    const QString marks[2] = {QStringLiteral("1"), QStringLiteral("0")};
    const QString names[2] = {QStringLiteral("VB320Sim"), QStringLiteral("VB320Nao")};
    for (int i = 0; i < 2; ++i) {
        const qreal x = 90.0 + i * 40.0;
        band.add(ReportItem::label(QRectF(x, 1.0, 20.0, 5.0), options[i]));
        // Both boxes read VB320 and differ only in the mark they look for; any other stored text
        // leaves both empty.
        ReportItem box = ReportItem::value(QRectF(x + 21.0, 1.0, 10.0, 5.0), QStringLiteral("VB320"), ReportValues::regraMarca(marks[i]),
                                           Qt::AlignCenter);
        // Separate names tell the two boxes apart, since they share one field.
        box.name = names[i];
        band.add(box);
    }
    return band;
}
}

TrptQuest02::TrptQuest02() : Trpt00(QStringLiteral("TrptQuest02"))
{
    addBand(FormBands::part(QuestionnaireItems::parteII()));
    addBand(FormBands::chapter(QuestionnaireItems::capituloA()));
    addBand(FormBands::group(QStringLiteral("Pessoal Ocupado")));
    // The heading over the staff boxes carries the survey year.
    addBand(FormBands::valuesCaption(QStringLiteral("EM 31/12/") + IContextoQari::anoAtual()));
    addBands(FormBands::section(QuestionnaireItems::pessoal(), ruleOf));
    addBands(FormBands::section(QuestionnaireItems::salarios(), ruleOf));
    addBand(FormBands::group(QuestionnaireItems::grupoMensal()));
    addBands(monthlyStaff());

    addBand(FormBands::chapter(QuestionnaireItems::capituloB()));
    addBand(FormBands::group(QuestionnaireItems::heading(QStringLiteral("B1"))));
    addBand(simplesNacional());
    addBands(FormBands::section(QuestionnaireItems::b1(), ruleOf));
    addBand(FormBands::group(QuestionnaireItems::heading(QStringLiteral("B2"))));
    addBands(FormBands::section(QuestionnaireItems::b2(), ruleOf));
}
