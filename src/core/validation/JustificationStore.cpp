/*
 * Holds the statements that look up, add, change and delete the acknowledgement rows of InfJust.
 * Each function runs one statement with bound values and keeps no state between calls.
 * Confirmations and justifications go to the same columns and differ only in their text. Neither
 * insertion looks for an existing row itself; Existe answers that separately.
 */
#include "JustificationStore.h"

#include "store/Database.h"

QString JustificationStore::textoConfirmacao()
{
    // InsereConfirmacao stores exactly this text, and no other column it writes tells a
    // confirmation from a justification.
    return QStringLiteral("Confirmada.");
}

bool JustificationStore::Existe(Database& db, const QString& empresa, const QString& codigo)
{
    // Fetches the company's rows of every year and compares the codes here as exact text, so "7"
    // does not find "007": pass the code as FormataCodigo writes it.
    const ResultSet rows = db.select(QStringLiteral("select * from InfJust where empresa= :xempresa"),
                                     {{QStringLiteral("xempresa"), empresa}});
    for (int row = 0; row < rows.size(); ++row) {
        if (rows.value(row, QStringLiteral("CODERRO")).toString() == codigo)
            return true;
    }
    return false;
}

void JustificationStore::InsereConfirmacao(Database& db, const QString& ano, const QString& empresa,
                                           const QString& codigo)
{
    db.execute(QStringLiteral("INSERT INTO infjust(AnoPesq,Empresa,CodErro,JustErro) "
                              "VALUES(:pAnoPesq,:pEmpresa,:pCodErro,:pJustErro)"),
               {{QStringLiteral("pAnoPesq"), ano},
                {QStringLiteral("pEmpresa"), empresa},
                {QStringLiteral("pCodErro"), codigo},
                {QStringLiteral("pJustErro"), textoConfirmacao()}});
}

void JustificationStore::InsereJustificativa(Database& db, const QString& ano, const QString& empresa,
                                             const QString& codigo, const QString& texto)
{
    db.execute(QStringLiteral("insert into InfJust(AnoPesq,Empresa,CodErro,JustErro) "
                              "Values(:anopesq, :empresa, :coderro, :justerro)"),
               {{QStringLiteral("anopesq"), ano},
                {QStringLiteral("empresa"), empresa},
                {QStringLiteral("coderro"), codigo},
                {QStringLiteral("justerro"), texto}});
}

void JustificationStore::AtualizaJustificativa(Database& db, const QString& empresa, const QString& codigo,
                                               const QString& texto)
{
    // The year is not part of the condition, although the insertions store it: rows of the same
    // company and code are changed whatever their AnoPesq.
    db.execute(QStringLiteral("Update InfJust  set Justerro =:pjust  Where empresa =:Pempresa  And Coderro = :perro"),
               {{QStringLiteral("pjust"), texto}, {QStringLiteral("Pempresa"), empresa}, {QStringLiteral("perro"), codigo}});
}

void JustificationStore::ApagaJustificativa(Database& db, const QString& empresa, const QString& codigo)
{
    // Like the update, this ignores the year. The whole row goes, not just its text, so Existe no
    // longer finds the code for this company afterwards.
    db.execute(QStringLiteral(" Delete From InfJust  Where coderro =:perro and empresa = :pempresa"),
               {{QStringLiteral("perro"), codigo}, {QStringLiteral("pempresa"), empresa}});
}
