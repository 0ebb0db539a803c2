/*
 * Holds the main window's menus and commands as two constant tables, with small lookups over them.
 * The window walks the rows once to create its actions, in row order, and binds each action to the
 * handler its row points to. Later it asks for the names that one of the three state columns marks
 * in a given way and enables or disables those actions together. A row therefore fixes the place,
 * the look and the behaviour of a command, and a change here needs no change in the window unless
 * the window looks that command up by name.
 */
#include "ShellCommandTable.h"

// This value in a row's place field sends the command to the tool bar instead of a menu, so no
// menu may be given the same name.
const QString ShellCommandTable::kToolBar = QStringLiteral("ToolBar");

namespace {
using State = ShellCommandTable::State;
using M = MainCommands;
// Single letters keep the three state columns of the long table readable side by side: "D, E, D"
// reads as disabled at the start, enabled while a company is open and disabled again after it
// closes.
constexpr State E = State::Enabled;
constexpr State D = State::Disabled;
constexpr State C = State::IfCompanies;
constexpr State U = State::Unchanged;

const QString kExportar = QStringLiteral("Gravar Questionário para envio ao ZENA");
// Mind the names: this caption belongs to the rows of TransmitirQuestionrioviaInternet1Click,
// while the rows of mnTransmitirClick carry kExportar. Go by the handler in the row, not by the
// likeness of the names, when changing either command.
const QString kTransmitir = QStringLiteral("Transmitir Questionário via Internet");
const QString kVerificar = QStringLiteral("Verificar Pendências");
const QString kListaErros = QStringLiteral("Exibir Lista de Erros");
const QString kDisquete = QStringLiteral("&Gravar Questionário em disquete para entrega ao ZENA");
// The caption of the previous-year import is completed with the year when the window is built.
const QString kImportar = QStringLiteral("Importar Dados de");

// The captions hold accented letters as UTF-8 bytes, and a Latin-1 conversion would split each of
// those letters into two wrong characters.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}
}

const QList<ShellCommandTable::Menu>& ShellCommandTable::menus()
{
    // Menus without a parent appear on the menu bar in this order. A submenu is created when the
    // first command placed in it is reached, so its parent must exist by then: here both submenus
    // hang from menu-bar menus, which are made before any command.
    static const QList<Menu> table = {
        {s("mnArquivo"), s("&Arquivo"), {}},
        {s("mnImprimir"), s("&Imprimir"), s("mnArquivo")},
        {s("mnPendencias"), s("&Pendências"), {}},
        {s("mnFerramentas"), s("F&erramentas"), {}},
        {s("mnAjuda"), s("A&juda"), {}},
        {s("ImportaodeQuestionrio1"), s("Importação de Questionários"), s("mnAjuda")},
    };
    return table;
}

// The table is built on the first call and never changes afterwards, so references and pointers to
// its rows stay valid until the program ends. Building it on demand also lets the rows copy the
// file's string constants after these have been constructed, provided that nothing asks for the
// table during static initialisation.
const QList<ShellCommandTable::Command>& ShellCommandTable::commands()
{
    const QString tb = kToolBar;
    const QKeySequence none;
    // Fields are positional: name, place, caption, hint, icon, shortcut, handler, then the states
    // at start, with a company open and after it closes, then visible and separatorBefore. Thus
    // "C, D, E, true, true" on mnBackup means enabled at the start if there are companies,
    // disabled while one is open, enabled after closing, shown, and preceded by a separator.
    // IfCompanies stands only in the first state column, the one the window consults for it.
    // Shortcuts stand only on menu rows, because Qt treats one key shared by two active actions as
    // ambiguous and triggers neither.
    static const QList<Command> table = {
        // Menu "Arquivo"
        {s("mnCadastrar"), s("mnArquivo"), s("&Cadastrar CNPJ"), s("Cadastrar  CNPJ "), s("novo"), none, &M::mnCadastrarClick, E, U, E},
        {s("mnAbrir"), s("mnArquivo"), s("&Abrir CNPJ"), s("Abrir CNPJ"), s("abrir"), none, &M::mnAbrirClick, C, U, E},
        {s("mnFechar"), s("mnArquivo"), s("&Fechar CNPJ"), s("Fechar CNPJ"), s("fechar"), none, &M::mnFecharClick, D, E, D},
        {s("mnConfigImp"), s("mnArquivo"), s("C&onfigurar Impressora..."), s("Configurar a Impressora"), s("impressora"), none,
         &M::mnConfigImpClick, E, U, U, true, true},
        {s("mnQuestBranco"), s("mnImprimir"), s("Questionário em &Branco"), s("Imprimir questionário em branco"), s("branco"), none,
         &M::mnQuestBrancoClick, E, D, E},
        {s("mnQuestPreenchido"), s("mnImprimir"), s("Questionário &Preenchido"), s("Imprimir questionário preenchido"),
         s("preenchido"), none, &M::mnQuestPreenchidoClick, D, E, D},
        {s("mnGravar"), s("mnArquivo"), kDisquete, {}, {}, none, &M::mnGravarClick, C, U, E, false, true},
        {s("mnTransmitir"), s("mnArquivo"), kExportar, kExportar, s("gravar"), none, &M::mnTransmitirClick, C, U, E},
        {s("TransmitirQuestionrioviaInternet1"), s("mnArquivo"), kTransmitir, kTransmitir, s("transmitir"), none,
         &M::TransmitirQuestionrioviaInternet1Click, E, U, U},
        {s("mnObterRecibo"), s("mnArquivo"), s("&Obter Recibo de Entrega"), s("Obter Recibo de Entrega"), s("recibo"), none,
         &M::mnObterReciboClick, E, U, U},
        {s("PesquisarEmpresanaInternet1"), s("mnArquivo"), s("&Pesquisar Empresa na Internet"), s("Pesquisar Empresa na Internet"),
         s("localizar"), none, &M::spLocalizaClick, E, U, U},
        {s("mnSair"), s("mnArquivo"), s("&Sair"), s("Sair do Programa"), s("sair"), none, &M::mnSairClick, E, U, U, true, true},
        // Menu "Pendências"
        {s("mnVerPendencia"), s("mnPendencias"), s("&Verificar Pendências"), kVerificar, s("critica"), none, &M::mnVerPendenciaClick,
         D, E, D},
        {s("mnVerErros"), s("mnPendencias"), s("Exibir Lista de &Erros"), kListaErros, s("erros"), none, &M::mnVerErrosClick, D, U, D},
        // Menu "Ferramentas"
        {s("mnCalculadora"), s("mnFerramentas"), s("&Calculadora"), s("Calculadora"), s("calculadora"), none,
         &M::mnCalculadoraClick, E, U, U},
        {s("mnBackup"), s("mnFerramentas"), s("Cópia de &Segurança"), s("Gerar Cópia de Segurança"), s("backup"), none,
         &M::mnBackupClick, C, D, E, true, true},
        {s("mnRestore"), s("mnFerramentas"), s("&Restaurar Dados"), s("Restaurar dados (cópia de segurança)"), s("restaurar"), none,
         &M::mnRestoreClick, E, D, E},
        {s("mnImportar"), s("mnFerramentas"), kImportar, {}, {}, none, &M::Importar, E, D, E, false},
        {s("mnImportarArquivo"), s("mnFerramentas"), s("Importar Questionários"), s("Importar Questionários"), s("importar"), none,
         &M::mnImportarArquivoClick, E, D, E},
        {s("mnReparar"), s("mnFerramentas"), s("Reparar Banco de Dados"), s("Reparar Banco de Dados"), s("reparar"),
         QKeySequence(Qt::CTRL | Qt::Key_T), &M::mnRepararClick, E, D, E, true, true},
        {s("mnSituacaoEmpresas"), s("mnFerramentas"), s("Situação das &Empresas"), s("Situação das Empresas"), s("empresa"), none,
         &M::mnSituacaoEmpresasClick, C, D, E, true, true},
        // Menu "Ajuda"
        {s("mnConteudo"), s("mnAjuda"), s("&Conteúdo Geral"), s("Conteúdo Geral"), s("ajuda"), QKeySequence(Qt::Key_F1),
         &M::mnConteudoClick, E, U, U},
        {s("mnLayout"), s("ImportaodeQuestionrio1"), s("Manual de Importação"), {}, {}, none, &M::mnLayoutClick, E, U, U},
        {s("mnModelodePreenchimento"), s("ImportaodeQuestionrio1"), s("Layout de Importação em CSV"), {}, {}, none,
         &M::mnModelodePreenchimentoClick, E, U, U},
        {s("mnAlteracoesLeiauteImportacao"), s("ImportaodeQuestionrio1"), s("Alterações no Layout de Importação (%1)"), {}, {},
         none, &M::mnAlteracoesLeiauteImportacaoClick, E, U, U},
        {s("MnPerfuntasFrequentes"), s("ImportaodeQuestionrio1"), s("FAQ - Perguntas frequentes"), {}, {}, none,
         &M::MnPerfuntasFrequentesClick, E, U, U},
        {s("mnSobre"), s("mnAjuda"), s("&Sobre o Programa..."), {}, {}, none, &M::mnSobreClick, E, U, U, true, true},
        // Tool bar
        {s("SbNovoCnpj"), tb, {}, s("Cadastrar  CNPJ "), s("novo"), none, &M::mnCadastrarClick, E, U, E},
        {s("sbAbreCnpj"), tb, {}, s("Abrir CNPJ"), s("abrir"), none, &M::mnAbrirClick, C, U, E},
        {s("spFechar"), tb, {}, s("Fechar CNPJ"), s("fechar"), none, &M::mnFecharClick, D, E, D},
        {s("SbConfigImp"), tb, {}, s("Configurar a Impressora"), s("impressora"), none, &M::mnConfigImpClick, E, U, U, true, true},
        {s("SbQuestBranco"), tb, {}, s("Imprimir questionário em branco"), s("branco"), none, &M::mnQuestBrancoClick, E, U, U},
        {s("sbQuestPre"), tb, {}, s("Imprimir questionário preenchido"), s("preenchido"), none, &M::mnQuestPreenchidoClick, D, E, D},
        {s("spcritica"), tb, {}, kVerificar, s("critica"), none, &M::mnVerPendenciaClick, D, E, D, true, true},
        {s("sbVerErros"), tb, {}, kListaErros, s("erros"), none, &M::mnVerErrosClick, D, U, D},
        {s("sbSalvaQuestionario"), tb, {}, kDisquete, s("gravar"), none, &M::mnGravarClick, C, U, E, false, true},
        {s("sbInternet"), tb, {}, kExportar, s("gravar"), none, &M::mnTransmitirClick, C, U, E},
        {s("SpeedButton2"), tb, {}, kTransmitir, s("transmitir"), none, &M::TransmitirQuestionrioviaInternet1Click, E, U, U},
        {s("spLocaliza"), tb, {}, s("Pesquisar Empresa na Internet"), s("localizar"), none, &M::spLocalizaClick, E, U, U},
        {s("SbBackup"), tb, {}, s("Gerar Cópia de Segurança"), s("backup"), none, &M::mnBackupClick, C, D, E, true, true},
        {s("sbRestore"), tb, {}, s("Restaurar dados (cópia de segurança)"), s("restaurar"), none, &M::mnRestoreClick, E, D, E},
        {s("SpImportar"), tb, {}, kImportar, s("importar"), none, &M::Importar, E, D, E},
        {s("sbRepararBanco"), tb, {}, s("Reparar Banco de Dados"), s("reparar"), none, &M::mnRepararClick, E, D, E},
        {s("sbSituacaoEmpresas"), tb, {}, s("Situação das Empresas"), s("empresa"), none, &M::mnSituacaoEmpresasClick, C, D, E},
        {s("SbCalculadora"), tb, {}, s("Calculadora"), s("calculadora"), none, &M::mnCalculadoraClick, E, U, U, true, true},
        {s("btnListaProd"), tb, {}, s("Consultar Lista de Produtos"), s("produtos"), none, &M::btnListaProdClick, E, U, U},
        {s("SbHelp"), tb, {}, s("Conteúdo Geral"), s("ajuda"), none, &M::mnConteudoClick, E, U, U},
        {s("SbExit"), tb, {}, s("Sair do Programa"), s("sair"), none, &M::mnSairClick, E, U, U, true, true},
    };
    return table;
}

// A linear, case-sensitive search. A menu item and its tool button are separate rows with separate
// names, such as "mnBackup" and "SbBackup", so finding one says nothing of the other. An unknown
// name gives null.
const ShellCommandTable::Command* ShellCommandTable::find(const QString& name)
{
    for (const Command& command : commands()) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

// The column is a pointer to one of the three State fields, so a single loop serves them all. For
// example, atStart with Disabled gives mnFechar first, then mnQuestPreenchido, and later the
// matching tool buttons. Rows marked Unchanged appear in neither the Enabled nor the Disabled
// list, which is how a change of state passes them by.
QStringList ShellCommandTable::names(State Command::*column, State state)
{
    QStringList result;
    for (const Command& command : commands()) {
        // The comparison is exact: asking for Enabled does not return the rows marked IfCompanies.
        if (command.*column == state)
            result << command.name;
    }
    return result;
}
