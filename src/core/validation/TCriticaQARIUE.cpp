/*
 * Extends the registration rules with a register query: if code 139 exists, V_EMISSAO1 is asked by
 * survey year and company for the state that SIGLAUF must equal.
 */
#include "TCriticaQARIUE.h"

#include "store/Dataset.h"

void TCriticaQARIUE::CriticaCadastro(Dataset& Cad, Dataset& Eco)
{
    TCriticaQARI::CriticaCadastro(Cad, Eco);
    if (!ErroExiste(139))
        return;
    // Stays empty when there is no database to ask or no row is found; a filled SIGLAUF then
    // counts as different.
    QString ufuc;
    if (std::unique_ptr<Dataset> consulta = CriaConsulta()) {
        consulta->setSql(QStringLiteral("SELECT UFUC FROM V_EMISSAO1 WHERE ANOPESQ = :pAno AND EMPRESA = :pEmpresa"));
        consulta->setParam(QStringLiteral("pAno"), QString::number(AnoPesquisa().toInt()));
        consulta->setParam(QStringLiteral("pEmpresa"), Cad.text(QStringLiteral("EMPRESA")));
        consulta->open();
        if (!consulta->isEmpty()) {
            consulta->first();
            ufuc = consulta->text(QStringLiteral("UFUC"));
        }
    }
    MostraErro(139, Cad.text(QStringLiteral("SIGLAUF")) != ufuc, TituloErro(139), {}, {QStringLiteral("db003SIGLAUF")});
}
