#pragma once

#include "../validation_economic/EconomicFixture.h"

#include "store/UnidadesFederacao.h"

#include "validation/BatchAcknowledgement.h"
#include "validation/HeadlessValidation.h"

// Answers whatever the check still lists for a company: confirmations and justifications through the
// same operations the command line uses. Returns the captions that can only be corrected.
inline QStringList acknowledgeEverything(HeadlessValidation& validation, const QString& root)
{
    QStringList mustCorrect;
    for (int round = 0; round < 3; ++round) {
        mustCorrect.clear();
        const ValidationResult result = validation.Valida(root);
        if (result.isEmpty() && result.completed)
            break;
        bool stored = false;
        for (const ValidationEntry& entry : result.entries) {
            if (entry.kind == ErrorKind::Confirme)
                stored = BatchAcknowledgement::Confirma(validation, root, entry.codigoTexto()).stored || stored;
            else if (entry.kind == ErrorKind::Justifique)
                stored = BatchAcknowledgement::Justifica(validation, root, entry.codigoTexto(),
                                                         QStringLiteral("Valor conferido com o balanço da empresa, sem erro de digitação."))
                             .stored
                         || stored;
            else
                mustCorrect << entry.caption;
        }
        if (!stored)
            break;
    }
    return mustCorrect;
}

// The economic and activity values that pass every economic rule, as the rule tests keep them.
struct CleanEconomicValues : EconomicFixture {
    using EconomicFixture::cleanCompany;
};

// Fills the company's economic, activity, regional and product rows so that the whole check passes for
// a head office in São Paulo: the economic rule tests' values, the materials and works totals in one part
// each, and every regional share (persons, salaries, costs, works) in São Paulo. Whatever the check still lists is for the caller to acknowledge.
inline void fillQuestionnaire(Database& db, const QString& root)
{
    QMap<QString, QMap<QString, QVariant>> values;   // table -> field -> value
    for (const auto& [field, value] : CleanEconomicValues::cleanCompany()) {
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
    // The materials total in one part, the works total in one type of construction.
    values[QStringLiteral("InfAtv")][QStringLiteral("VG092")] = values[QStringLiteral("InfAtv")][QStringLiteral("VG097")];
    db.execute(QStringLiteral("insert into InfProdZena (ANOPESQ, EMPRESA, CODPROD, VCONTRATANTE, VSUBCONTRATADA, IND_IMPORTADO) "
                              "values ('2024', :e, '4120.2010', :v, 0, 0)"),
               {{QStringLiteral("e"), root}, {QStringLiteral("v"), values[QStringLiteral("InfAtv")][QStringLiteral("VH100")]}});
    const int sp = UnidadesFederacao::IndiceDaSigla(QStringLiteral("SP"));
    values[QStringLiteral("InfReg")][QStringLiteral("VR%1").arg(210 + sp)] = 13;
    for (int first : {237, 264, 291})
        values[QStringLiteral("InfReg")][QStringLiteral("VR%1").arg(first + sp)] = 100;
    for (auto table = values.cbegin(); table != values.cend(); ++table) {
        QStringList assignments;
        SqlParams params{{QStringLiteral("e"), root}};
        for (auto field = table.value().cbegin(); field != table.value().cend(); ++field) {
            assignments.append(field.key() + QStringLiteral(" = :v") + field.key());
            params.set(QStringLiteral("v") + field.key(), field.value());
        }
        db.execute(QStringLiteral("update %1 set %2 where EMPRESA = :e").arg(table.key(), assignments.join(QStringLiteral(", "))),
                   params);
    }
}
