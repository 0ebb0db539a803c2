#include "QuestionnairePositions.h"

#include <QSet>

namespace {
using QuestionnairePositions::Position;
using QuestionnairePositions::Table;
using QuestionnairePositions::Writing;

// Registration texts whose processed value "null" means no value at all.
const QSet<QString>& nullableTexts()
{
    static const QSet<QString> names = {
        QStringLiteral("SIGLAUF"),  QStringLiteral("DESC_LOG"), QStringLiteral("CEP"),       QStringLiteral("DDD"),
        QStringLiteral("CNAE"),     QStringLiteral("DVCNAE"),   QStringLiteral("SGLUFUC"),   QStringLiteral("DESC_LOG_UC"),
        QStringLiteral("CEPUC"),    QStringLiteral("DDDUC"),    QStringLiteral("MUDLOGUC"),  QStringLiteral("MUDLOGEMP"),
        QStringLiteral("SITCAD"),   QStringLiteral("MESOCOR"),  QStringLiteral("ANOCOR"),    QStringLiteral("MUDEST"),
        QStringLiteral("CONSORCIO"), QStringLiteral("UF"),      QStringLiteral("DDDRESP"),   QStringLiteral("VB320"),
        QStringLiteral("OUTFORMASLIG"),
    };
    return names;
}

const QSet<QString>& capitalTexts()
{
    static const QSet<QString> names = {
        QStringLiteral("RAZAO"),   QStringLiteral("BAIRRO"),  QStringLiteral("NOMLOGUC"), QStringLiteral("COMPLUC"),
        QStringLiteral("BAIRROUC"), QStringLiteral("VC065A1"), QStringLiteral("VC065A2"), QStringLiteral("VC065A3"),
    };
    return names;
}

QStringList items(const QString& prefix, int first, int last)
{
    QStringList names;
    for (int n = first; n <= last; ++n)
        names << prefix + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
    return names;
}

QStringList list(std::initializer_list<const char*> names)
{
    QStringList result;
    for (const char* name : names)
        result << QString::fromLatin1(name);
    return result;
}

std::vector<Position> build()
{
    std::vector<Position> positions;
    auto add = [&positions](const QStringList& columns, Table table) {
        for (const QString& column : columns) {
            Writing writing = Writing::Text;
            if (table == Table::None)
                writing = Writing::None;
            else if (column == QLatin1String("NUMLOG") || column == QLatin1String("NUMLOGUC"))
                writing = Writing::StreetNumber;
            else if (capitalTexts().contains(column))
                writing = Writing::Capitals;
            else if (nullableTexts().contains(column))
                writing = Writing::NullableText;
            else if (table != Table::InfCad)
                writing = Writing::Number;
            positions.push_back({static_cast<int>(positions.size()) + 1, column, table, writing});
        }
    };
    add(list({"TIPOREG", "EMPRESA"}), Table::None);
    add(list({"SUFXCNPJ", "DVCNPJ", "RAZAO", "SIGLAUF", "MUNICIP", "NDISTREMP", "DESC_LOG", "LOGRAD", "NUMLOG",
              "COMPLEM", "BAIRRO", "CEP", "DDD", "TELEFONE", "CNAE", "DVCNAE", "SITE", "UCALT", "DVUCALT", "SGLUFUC",
              "NMUNUC", "NDISTRUC", "DESC_LOG_UC", "NOMLOGUC", "NUMLOGUC", "COMPLUC", "BAIRROUC", "CEPUC", "DDDUC",
              "TELUC", "MUDLOGUC", "MUDLOGEMP", "SITCAD", "MESOCOR", "ANOCOR", "MUDEST", "CNPJLIG1", "CNPJLIG2",
              "CNPJLIG3", "CONSORCIO", "UF", "NRESP", "CARGORESP", "DDDRESP", "TELRESP", "RAMALRESP", "EMAILRESP",
              "CNPJ_CONS", "RAZAO_CONS", "PART_CONS"}),
        Table::InfCad);
    add(list({"VA001", "VA002", "VA003", "VA005", "VA006", "VA007"}) + items(QStringLiteral("VA"), 9, 19)
            + list({"VB320", "VB022", "VB022A"}) + items(QStringLiteral("VB"), 23, 29) + list({"VB029A"})
            + items(QStringLiteral("VB"), 31, 36) + list({"VB038", "VB039"}) + items(QStringLiteral("VC"), 41, 45)
            + items(QStringLiteral("VC"), 47, 51) + list({"VC052A", "VC052B", "VC052C", "VC052D"})
            + items(QStringLiteral("VC"), 53, 62)
            + list({"VC062A", "VC063", "VC063A", "VC064", "VC065", "VC065A1", "VC065B1", "VC065A2", "VC065B2",
                    "VC065A3", "VC065B3", "VC066", "VD068", "VD069", "VE070", "VE070A", "VE071", "VE072", "VE073",
                    "VE075", "VE076", "VE077", "VE079", "VE079A", "VE080", "VE081", "VE082", "VE084", "VE084A",
                    "VE085", "VE086", "VE087", "VE089A", "VE089", "VF321", "VF322"}),
        Table::InfEco);
    add(items(QStringLiteral("VG"), 92, 96) + list({"VH098", "VH099"}), Table::InfAtv);
    add(items(QStringLiteral("VR"), 211, 318), Table::InfReg);
    add(list({"OUTFORMASLIG"}), Table::InfCad);
    add(list({"VC055A"}), Table::InfEco);
    return positions;
}
}

namespace QuestionnairePositions {
const std::vector<Position>& all()
{
    static const std::vector<Position> positions = build();
    return positions;
}

const Position& at(int position)
{
    return all().at(static_cast<size_t>(position - 1));
}

QString tableName(Table table)
{
    switch (table) {
    case Table::InfCad:
        return QStringLiteral("InfCad");
    case Table::InfEco:
        return QStringLiteral("InfEco");
    case Table::InfAtv:
        return QStringLiteral("InfAtv");
    case Table::InfReg:
        return QStringLiteral("InfReg");
    case Table::None:
        break;
    }
    return {};
}
}
