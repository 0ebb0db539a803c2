/*
 * Adds one comparison to the registration rules, SIGLAUF against UF, reported under the
 * catalogue's own title for code 139.
 */
#include "TCriticaQARIINF.h"

#include "store/Dataset.h"

void TCriticaQARIINF::CriticaCadastro(Dataset& Cad, Dataset& Eco)
{
    TCriticaQARI::CriticaCadastro(Cad, Eco);
    if (ErroExiste(139)) {
        MostraErro(139, Cad.text(QStringLiteral("SIGLAUF")) != Cad.text(QStringLiteral("UF")), TituloErro(139), {},
                   {QStringLiteral("db003SIGLAUF")});
    }
}
