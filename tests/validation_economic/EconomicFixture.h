#pragma once

#include "../validation/CompanyFixture.h"

#include "validation/ErrorKind.h"

#include <QMap>
#include <QVariant>

#include <vector>

// Field changes: "VA001" is a field of the economic row, "ATV.VH100" of the activity row and
// "CAD.SITCAD" of the registration row. A null QVariant leaves the field empty.
using Changes = std::vector<std::pair<const char*, QVariant>>;

// A case of one rule: the changes to the clean company, the code, every caption of that code in list
// order, and the focus references of its first entry (when given).
struct RuleCase {
    const char* name;
    Changes changes;
    int code;
    QStringList captions;
    QStringList firstFields = {};
};

// Captions as the list shows them, by kind.
inline QString corrija(int code, const QString& text)
{
    return QStringLiteral(" %1: %2.").arg(code, 3, 10, QLatin1Char('0')).arg(text);
}
inline QString confirme(int code, const QString& text)
{
    return corrija(code, text + QStringLiteral(". Confirme ou Retifique"));
}
inline QString justifique(int code, const QString& text)
{
    return corrija(code, text + QStringLiteral(". Favor retificar ou justificar"));
}

// Every code of the economic rule set, in its run order.
inline const QList<int>& economicCodes()
{
    static const QList<int> codes = {
        11,  12,  13,  14,  15,  16,  17,  18,  19,  20,  21,  22,  23,  24,  25,  26,  27,  28,  29,  30,  31,  32,  33,
        34,  35,  36,  37,  38,  39,  40,  41,  44,  45,  46,  47,  48,  49,  121, 127, 282, 283, 284, 128, 129, 130, 131,
        132, 135, 286, 136, 287, 137, 138, 140, 143, 156, 192, 204, 205, 206, 207, 209, 210, 211, 212, 213, 214, 215, 216,
        217, 218, 220, 250, 251, 252, 254, 255, 256, 258, 259, 261, 262, 263, 264, 265, 280, 281, 288, 289, 290};
    return codes;
}

// A company in operation whose economic and activity rows pass every economic rule: 13 persons in every
// month, an average salary of R$ 2.500,00, consistent totals, a small profit.
class EconomicFixture : public CompanyFixture {
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        validation->dm().FechaEmpresa();
        apply(cleanCompany());
    }

    static Changes cleanCompany()
    {
        Changes c = {
            {"VA001", 10},        {"VA002", 2},         {"VA003", 1},        {"VA004", 13},       {"VA005", 300000},
            {"VA006", 60000},     {"VA007", 40000},     {"VA008", 400000},   {"VB320", "1"},      {"VB022", 1000000},
            {"VB022A", 0},        {"VB023", 50000},     {"VB024", 0},        {"VB025", 0},        {"VB026", 0},
            {"VB027", 0},         {"VB028", 10000},     {"VB029", 50000},    {"VB029A", 6500},    {"VB030", 983500},
            {"VB031", 1000},      {"VB032", 0},         {"VB033", 0},        {"VB034", 0},        {"VB035", 0},
            {"VB036", 0},         {"VB037", 1000},      {"VB038", 0},        {"VB039", 0},        {"VC040", 400000},
            {"VC041", 100000},    {"VC042", 32000},     {"VC043", 0},        {"VC044", 0},        {"VC045", 20000},
            {"VC046", 552000},    {"VC047", 100000},    {"VC048", 200000},   {"VC049", 50000},    {"VC050", 0},
            {"VC051", 0},         {"VC052", 350000},    {"VC052A", 0},       {"VC052B", 0},       {"VC052C", 0},
            {"VC052D", 0},        {"VC052E", 0},        {"VC053", 10000},    {"VC054", 0},        {"VC055", 5000},
            {"VC055A", 0},        {"VC056", 0},         {"VC057", 0},        {"VC058", 0},        {"VC059", 0},
            {"VC060", 0},         {"VC061", 0},         {"VC062", 0},        {"VC062A", 0},       {"VC063", 0},
            {"VC063A", 0},        {"VC064", 0},         {"VC065", 3000},     {"VC066", 0},        {"VC067", 18000},
            {"VC065B1", 0},       {"VC065B2", 0},       {"VC065B3", 0},      {"VD068", 50000},    {"VD069", 0},
            {"VE070", 10000},     {"VE070A", 0},        {"VE071", 0},        {"VE072", 0},        {"VE073", 0},
            {"VE074", 10000},     {"VE075", 0},         {"VE076", 0},        {"VE077", 0},        {"VE078", 0},
            {"VE079", 0},         {"VE079A", 0},        {"VE080", 0},        {"VE081", 0},        {"VE082", 0},
            {"VE083", 0},         {"VE084", 0},         {"VE084A", 0},       {"VE085", 0},        {"VE086", 0},
            {"VE087", 0},         {"VE088", 0},         {"VE089", 500000},   {"VE089A", 100000},  {"VF321", 2},
            {"VF322", 0},         {"VC065A1", QVariant()}, {"VC065A2", QVariant()}, {"VC065A3", QVariant()},
            {"ATV.VH100", 900000}, {"ATV.VG097", 150000}, {"CAD.SITCAD", "01"}};
        for (int item = 9; item <= 20; ++item)
            c.emplace_back(monthField(item), 13);
        return c;
    }

    static const char* monthField(int item)
    {
        static const char* const fields[] = {"VA009", "VA010", "VA011", "VA012", "VA013", "VA014",
                                             "VA015", "VA016", "VA017", "VA018", "VA019", "VA020"};
        return fields[item - 9];
    }

    // Writes the changes straight into the tables (the live views would recompute derived totals), one
    // statement per table.
    void apply(const Changes& changes)
    {
        QMap<QString, QMap<QString, QVariant>> values;   // table -> field -> value; the last change wins
        for (const auto& [field, value] : changes) {
            QString name = QString::fromLatin1(field);
            QString table = QStringLiteral("InfEco");
            if (name.startsWith(QLatin1String("ATV."))) {
                table = QStringLiteral("InfAtv");
                name = name.mid(4);
            } else if (name.startsWith(QLatin1String("CAD."))) {
                table = QStringLiteral("InfCad");
                name = name.mid(4);
            }
            values[table][name] = value;
        }
        for (auto table = values.cbegin(); table != values.cend(); ++table) {
            QStringList assignments;
            SqlParams params{{QStringLiteral("e"), root()}};
            for (auto field = table.value().cbegin(); field != table.value().cend(); ++field) {
                assignments.append(field.key() + QStringLiteral(" = :v") + field.key());
                params.set(QStringLiteral("v") + field.key(), field.value());
            }
            test.db().execute(
                QStringLiteral("update %1 set %2 where EMPRESA = :e").arg(table.key(), assignments.join(QStringLiteral(", "))),
                params);
        }
    }

    // Back to the clean company, then the changes; the company is (re)opened and checked.
    ValidationResult runWith(const Changes& changes)
    {
        validation->dm().FechaEmpresa();
        Changes all = cleanCompany();
        all.insert(all.end(), changes.begin(), changes.end());
        apply(all);
        return validation->Valida(root());
    }

    void acknowledge(int code, const QString& text = QStringLiteral("Confirmada."))
    {
        test.db().execute(QStringLiteral("insert into InfJust (ANOPESQ, EMPRESA, CODERRO, JUSTERRO) values ('2024', :e, :c, :t)"),
                          {{QStringLiteral("e"), root()},
                           {QStringLiteral("c"), QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0'))},
                           {QStringLiteral("t"), text}});
    }
    bool acknowledged(int code)
    {
        return test.db().exists(QStringLiteral("select 1 from InfJust where EMPRESA = :e and CODERRO = :c"),
                                {{QStringLiteral("e"), root()},
                                 {QStringLiteral("c"), QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0'))}});
    }

    static QList<const ValidationEntry*> entriesOf(const ValidationResult& result, int code)
    {
        QList<const ValidationEntry*> found;
        for (const ValidationEntry& entry : result.entries) {
            if (entry.codigo == code)
                found.append(&entry);
        }
        return found;
    }

    // Runs each case against the clean company: its captions, the kind of each entry as its caption
    // shows it, and the focus references of its first entry.
    void check(const std::vector<RuleCase>& cases)
    {
        for (const RuleCase& c : cases) {
            SCOPED_TRACE(c.name);
            const ValidationResult result = runWith(c.changes);
            ASSERT_TRUE(result.completed) << result.failure.toStdString();
            EXPECT_EQ(captionsOf(result, c.code), c.captions);
            for (const ValidationEntry* entry : entriesOf(result, c.code)) {
                const ErrorKind kind = entry->caption.endsWith(QLatin1String(". Confirme ou Retifique.")) ? ErrorKind::Confirme
                    : entry->caption.endsWith(QLatin1String(". Favor retificar ou justificar.")) ? ErrorKind::Justifique
                                                                                                   : ErrorKind::Corrija;
                EXPECT_EQ(entry->kind, kind) << entry->caption.toStdString();
            }
            if (!c.firstFields.isEmpty()) {
                const QList<const ValidationEntry*> entries = entriesOf(result, c.code);
                ASSERT_FALSE(entries.isEmpty());
                EXPECT_EQ(entries.first()->campos, c.firstFields);
            }
        }
    }
};
