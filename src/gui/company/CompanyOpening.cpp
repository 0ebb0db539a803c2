/*
 * Opens a company in two steps: load() reads its rows and its three product queries through the
 * data module and records it in the program state, then show() brings up the navigator. The state
 * is written only after every query has opened, so a failed load leaves the entries of the
 * previous company in place.
 */
#include "CompanyOpening.h"

#include "ProgramState.h"
#include "QariMessageBox.h"
#include "ShellCommands.h"
#include "store/DbError.h"
#include "store/TDmquestionario.h"

namespace CompanyOpening {
bool load(ShellCommands& shell, const QString& root, const QString& year)
{
    TDmquestionario* dm = shell.dataModule();
    if (!dm)
        return false;
    try {
        dm->AbreEmpresa(root);
        // Each query is closed first, so that open() runs it with the new company and year.
        for (Dataset* products : {dm->qryProdNovo, dm->qryProdZENA, dm->qryInfProd}) {
            products->close();
            products->setParam(QStringLiteral("pEmp"), root);
            products->setParam(QStringLiteral("pAno"), year);
            products->open();
        }
    } catch (const DbError&) {
        QariMessageBox::MsgErro(QStringLiteral("Erro de Abertura nas tabelas de Infcad, Infeco, InfAtv e InfReg"));
        return false;
    }
    const QString empresa = dm->QryCad->text(QStringLiteral("EMPRESA"));
    shell.state().setEmpresaAtual(empresa);
    shell.state().EmpresaEscolhida = empresa;
    shell.state().RazaoAtual = dm->QryCad->text(QStringLiteral("RAZAO"));
    return true;
}

void show(ShellCommands& shell)
{
    shell.setCommandsEnabled({QStringLiteral("SbNovoCnpj"), QStringLiteral("sbAbreCnpj"), QStringLiteral("mnCadastrar"),
                              QStringLiteral("mnAbrir")},
                             false);
    shell.abreNavegador();
    shell.preencheCabecalho();
}
}
