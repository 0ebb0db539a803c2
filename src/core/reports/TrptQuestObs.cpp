/*
 * Composes the closing page in the constructor: a large box for remarks, then the respondent's
 * details in rows of captioned fields. Most fields bind directly to a column, while telephone and
 * fax each join two columns through a rule made by telefone.
 */
#include "TrptQuestObs.h"

#include "FormBands.h"
#include "QuestionnaireItems.h"
#include "store/Dataset.h"

namespace {
// "(" + area code + ") " + number.
ValueRule telefone(const char* ddd, const char* numero)
{
    // The names are copied into strings that the rule captures by value, since it runs long after
    // this function has returned.
    const QString dddField = QString::fromLatin1(ddd);
    const QString numberField = QString::fromLatin1(numero);
    // The field name passed in is ignored, because the rule reads two fields of its own.
    return [dddField, numberField](const Dataset& data, const QString&) {
        const QString ddd = data.text(dddField);
        const QString number = data.text(numberField);
        // Nothing known: the box stays empty rather than showing "() ".
        if (ddd.trimmed().isEmpty() && number.trimmed().isEmpty())
            return QString();
        // With 21 and 5550100 this gives "(21) 5550100". If only the number is known, the brackets
        // stay and it prints "() 5550100".
        return QStringLiteral("(") + ddd + QStringLiteral(") ") + number;
    };
}
}

TrptQuestObs::TrptQuestObs() : Trpt00(QStringLiteral("TrptQuestObs"))
{
    addBand(FormBands::part(QuestionnaireItems::parteV()));
    addBand(FormBands::chapter(QStringLiteral("OBSERVAÇÕES")));
    ReportBand remarks(ReportBand::Kind::Static, 62.0, QStringLiteral("OBSGERAL"));
    remarks.add(ReportItem::label(QRectF(0, 0.5, 190, 4.0), QStringLiteral("Observações (limitado a 500 caracteres)"), ReportFont::Small));
    // Starts below the caption, which ends at 4.5, and may stretch when the text needs more than
    // the 55 reserved.
    ReportItem memo = ReportItem::value(QRectF(0, 5.0, 190, 55.0), QStringLiteral("OBSGERAL"), {}, Qt::AlignLeft | Qt::AlignTop);
    memo.wrap = true;
    memo.stretch = true;
    remarks.add(memo);
    addBand(remarks);

    addBand(FormBands::chapter(QStringLiteral("IDENTIFICAÇÃO DO INFORMANTE")));
    addBand(FormBands::group(QStringLiteral(" Dados do responsável pelo preenchimento ")));
    using Field = FormBands::Field;
    addBand(FormBands::fields({Field{{}, QStringLiteral("Nome"), 0, 190, QStringLiteral("NRESP")}}));
    addBand(FormBands::fields({Field{{}, QStringLiteral("Cargo"), 0, 190, QStringLiteral("CARGORESP")}}));
    // Three fields share this row, at 0 to 45, 47 to 69 and 71 to 116. Telephone and fax leave the
    // column name empty, as their rule supplies the value.
    addBand(FormBands::fields({
        Field{{}, QStringLiteral("DDD/Telefone"), 0, 45, {}, telefone("DDDRESP", "TELRESP"), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("TELRESP")},
        Field{{}, QStringLiteral("Ramal"), 47, 22, QStringLiteral("RAMALRESP")},
        Field{{}, QStringLiteral("DDD/Fax"), 71, 45, {}, telefone("DDDFAXRESP", "FAXRESP"), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("FAXRESP")},
    }));
    addBand(FormBands::fields({Field{{}, QStringLiteral("E-mail"), 0, 190, QStringLiteral("EMAILRESP")}}));
}
