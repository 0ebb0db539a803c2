// The companies' overview driven as a user drives it, on a workstation database with a company in
// every state, against what the command line says and does on the same companies.

#include "OverviewFixture.h"

#include "TfrmPrgrs.h"
#include "context/SurveyEdition.h"
#include "validation/CheckLog.h"
#include "status/CompanyStatusTable.h"
#include "text/TextRoutines.h"
#include "text/Windows1252.h"
#include "validation/ErrorCaption.h"

#include <QAccessible>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace {
using Table = CompanyStatusTable;

// Turns the ISO time of the command's JSON into the form of the cells: "2025-03-01T12:00:00"
// becomes "01/03/2025 12:00", without the seconds.
QString shownTime(const QJsonValue& iso)
{
    return QDateTime::fromString(iso.toString(), Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

QJsonArray statusCompanies(const QString& folder)
{
    const CliRun run = runCliOn(folder, {QStringLiteral("status"), QStringLiteral("--json")});
    // A non-fatal check, because the fatal kind cannot be used in a function that returns a value.
    // Output that does not parse gives an empty array, which the caller's size check catches.
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    return QJsonDocument::fromJson(run.out.toUtf8()).object().value(QStringLiteral("companies")).toArray();
}

// An empty subclass, so that the tests run under the suite name OverviewWindow.
class OverviewWindow : public OverviewFixture {};
}

TEST_F(OverviewWindow, EveryRowShowsWhatTheStatusCommandSays)
{
    populate(database, true);
    // The command runs before any window is opened on this database, and its answer is kept as the
    // reference for all cells.
    const QJsonArray companies = statusCompanies(database.folder());
    ASSERT_EQ(companies.size(), 5);
    openShell();
    openOverview();
    ASSERT_EQ(overview->filtro()->rowCount(), 5);

    for (const QJsonValue& value : companies) {
        const QJsonObject company = value.toObject();
        // Companies are matched by root, so the order of the JSON array need not be that of the
        // rows.
        const QString root = company.value(QStringLiteral("company")).toString();
        SCOPED_TRACE(root.toStdString());
        EXPECT_EQ(cell(root, Table::Cnpj), TextRoutines::FormataCnpj(company.value(QStringLiteral("cnpj")).toString()));
        EXPECT_EQ(cell(root, Table::Razao), company.value(QStringLiteral("name")).toString());
        // A missing key turns into "-1", which no chapter count shows, so it fails instead of
        // passing as 0.
        EXPECT_EQ(cell(root, Table::Capitulos), QString::number(company.value(QStringLiteral("chapters")).toInt(-1)));
        EXPECT_EQ(cell(root, Table::MarcaErro), company.value(QStringLiteral("errorMark")).toString());

        const QJsonValue check = company.value(QStringLiteral("lastCheck"));
        // A company without a recorded check, here novo, must show empty cells. A "0" would claim
        // that a check had found nothing.
        if (check.isNull()) {
            for (int column : {Table::Corrija, Table::Confirme, Table::Justifique, Table::VerificadaEm})
                EXPECT_EQ(cell(root, column), QString());
        } else {
            EXPECT_EQ(cell(root, Table::Corrija), QString::number(check[QStringLiteral("corrija")].toInt()));
            EXPECT_EQ(cell(root, Table::Confirme), QString::number(check[QStringLiteral("confirme")].toInt()));
            EXPECT_EQ(cell(root, Table::Justifique), QString::number(check[QStringLiteral("justifique")].toInt()));
            EXPECT_EQ(cell(root, Table::VerificadaEm), shownTime(check[QStringLiteral("time")]));
            // Nothing changed since: the recorded check and the one status runs now agree.
            EXPECT_EQ(check.toObject().value(QStringLiteral("corrija")), company.value(QStringLiteral("errorsByKind"))[QStringLiteral("corrija")]);
            EXPECT_EQ(check.toObject().value(QStringLiteral("confirme")), company.value(QStringLiteral("errorsByKind"))[QStringLiteral("confirme")]);
            EXPECT_EQ(check.toObject().value(QStringLiteral("justifique")), company.value(QStringLiteral("errorsByKind"))[QStringLiteral("justifique")]);
        }
        const QJsonValue exported = company.value(QStringLiteral("lastExport"));
        // A null record means the operation was not done for this company, and both its name and
        // its time must then be blank.
        EXPECT_EQ(cell(root, Table::Pacote), exported.isNull() ? QString() : exported[QStringLiteral("package")].toString());
        EXPECT_EQ(cell(root, Table::ExportadaEm), exported.isNull() ? QString() : shownTime(exported[QStringLiteral("time")]));
        const QJsonValue backup = company.value(QStringLiteral("lastBackup"));
        EXPECT_EQ(cell(root, Table::Copia), backup.isNull() ? QString() : backup[QStringLiteral("archive")].toString());
        EXPECT_EQ(cell(root, Table::CopiadaEm), backup.isNull() ? QString() : shownTime(backup[QStringLiteral("time")]));
    }

    // The states themselves, as the user reads them.
    EXPECT_EQ(cell(novo(), Table::Capitulos), QStringLiteral("0"));
    // Blank rather than "0", since populate does not check novo.
    EXPECT_EQ(cell(novo(), Table::Corrija), QString());
    EXPECT_GT(cell(comErros(), Table::Corrija).toInt(), 0);
    EXPECT_EQ(cell(comErros(), Table::MarcaErro), QStringLiteral("E"));
    EXPECT_GT(cell(limpo(), Table::Capitulos).toInt(), 5);
    // The clean company was checked, so its counts are shown as zeros and not left blank.
    for (int column : {Table::Corrija, Table::Confirme, Table::Justifique})
        EXPECT_EQ(cell(limpo(), column), QStringLiteral("0"));
    // The package is named after the full CNPJ of 14 digits, the backup after the root of eight.
    EXPECT_EQ(cell(exportado(), Table::Pacote), QStringLiteral("SPQARIX2400-%1.pck").arg(cnpjOf(exportado())));
    EXPECT_EQ(cell(copiado(), Table::Copia), QStringLiteral("BkpQari24_%1.dat").arg(copiado()));
    // Four have answers and four are checked because novo has neither, and only comErros has
    // errors pending. The test compares the start of the text, so more may follow it.
    EXPECT_TRUE(overview->lblTotais->text().startsWith(QStringLiteral("5 empresas; 4 com respostas; 4 verificadas; 1 com pendências")))
        << overview->lblTotais->text().toStdString();
}

TEST_F(OverviewWindow, ACheckAndAnExportOfManyCompaniesLeaveWhatTheCommandLineLeaves)
{
    // The twin is filled exactly like the fixture's database. The window works on one and the
    // command line on the other, so neither run sees what the other left behind.
    TestDatabase twin;
    populate(twin, false);
    populate(database, false);
    openShell();
    openOverview();
    // Stands in for the user from here on: steps holds the answers for dialogs to come, and
    // unexpected collects what no step was meant for.
    UserScript user;

    selectAll();
    overview->btnVerificar->click();
    EXPECT_TRUE(user.unexpected.isEmpty()) << user.unexpected.join(' ').toStdString();
    for (const QString& root : {limpo(), exportado(), copiado()})
        EXPECT_EQ(overview->modelo()->resultado(root), NenhumErroEncontrado()) << root.toStdString();
    // novo has errors too, as its questionnaire is empty. The pattern accepts "1 erro" or "12
    // erros" but not "0 erros", because the first digit must be 1 to 9.
    for (const QString& root : {novo(), comErros()})
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[1-9][0-9]* erros?$")).match(overview->modelo()->resultado(root)).hasMatch())
            << overview->modelo()->resultado(root).toStdString();
    // The exit status is 1 since two of the five companies have errors.
    EXPECT_EQ(runCliOn(twin.folder(), {QStringLiteral("validate"), QStringLiteral("--all")}).status, 1);
    for (const QString& root : todas()) {
        // The check also writes to the registration row, so the error mark and NOMEMAQ must come
        // out the same by either way.
        EXPECT_EQ(value(database, root, QStringLiteral("MARCAERRO")), value(twin, root, QStringLiteral("MARCAERRO"))) << root.toStdString();
        EXPECT_EQ(value(database, root, QStringLiteral("NOMEMAQ")), value(twin, root, QStringLiteral("NOMEMAQ"))) << root.toStdString();
        // The stored mark is trimmed before comparing, so blanks around it do not count as a
        // difference.
        EXPECT_EQ(cell(root, Table::MarcaErro), value(database, root, QStringLiteral("MARCAERRO")).trimmed());
    }
    EXPECT_EQ(cell(comErros(), Table::MarcaErro), QStringLiteral("E"));

    const QString byWindow = scratch.filePath(QStringLiteral("janela"));
    const QString byCli = scratch.filePath(QStringLiteral("linha"));
    // The window is handed a folder that exists already, while the one for the command line is
    // only named.
    QDir().mkpath(byWindow);
    selectAll();
    user.steps = {UserScript::choosePath(byWindow)};
    overview->btnGravar->click();
    // An empty list shows that the folder was really asked for.
    EXPECT_TRUE(user.steps.isEmpty());
    EXPECT_TRUE(user.unexpected.isEmpty()) << user.unexpected.join(' ').toStdString();
    const CliRun cli = runCliOn(twin.folder(), {QStringLiteral("export"), QStringLiteral("--all"), QStringLiteral("--out"), byCli});
    // Two companies still have errors and are not exported, so the command ends with 1 although
    // three packages were written.
    EXPECT_EQ(cli.status, 1) << cli.err.toStdString();
    const QStringList written = QDir(byWindow).entryList(QDir::Files);
    // entryList sorts by name, so the two lists can be compared directly.
    EXPECT_EQ(written, QDir(byCli).entryList(QDir::Files));
    EXPECT_EQ(written.size(), 3);
    // One line for each company, exported or not: three packages and two refusals.
    ASSERT_EQ(cli.lines().size(), 5) << cli.out.toStdString();
    for (const QString& line : cli.lines()) {
        // The fields are the root, the outcome, and then the path of the package or the reason for
        // the refusal.
        const QStringList fields = line.split(QLatin1Char('\t'));
        ASSERT_EQ(fields.size(), 3) << line.toStdString();
        const QString root = fields.at(0);
        if (fields.at(1) == QLatin1String("gravado")) {
            const QString file = QFileInfo(fields.at(2)).fileName();
            // The window shows only the file name where the command prints the whole path.
            EXPECT_EQ(overview->modelo()->resultado(root), QStringLiteral("gravado: ") + file);
            EXPECT_EQ(cell(root, Table::Pacote), file);
        } else {
            // The reason is taken from the command's own line, so both must word a refusal alike.
            EXPECT_EQ(overview->modelo()->resultado(root), QStringLiteral("não gravado: ") + fields.at(2)) << root.toStdString();
            EXPECT_EQ(cell(root, Table::Pacote), QString());
        }
    }
    EXPECT_TRUE(QDir(database.folder()).entryList({QStringLiteral("G*")}, QDir::Files).isEmpty()) << "no working file left behind";

    // A second run into the same folder asks once whether to replace the packages there.
    selectAll();
    // The first step picks the folder that already holds three packages, the second answers "No"
    // to the question.
    user.steps = {UserScript::choosePath(byWindow), UserScript::box(QMessageBox::No)};
    overview->btnGravar->click();
    EXPECT_TRUE(user.steps.isEmpty());
    // A single box for all three packages, not one for each.
    ASSERT_EQ(user.boxes.size(), 1);
    EXPECT_EQ(user.boxes.first(), QStringLiteral("A pasta escolhida já tem questionários gravados de 3 das empresas selecionadas. Deseja substituí-los?"));
    // Declining replaces the earlier "gravado" result, so the column tells what the latest run
    // did.
    EXPECT_TRUE(overview->modelo()->resultado(limpo()).startsWith(QStringLiteral("não gravado"))) << overview->modelo()->resultado(limpo()).toStdString();
}

TEST_F(OverviewWindow, ACancelledRunKeepsWhatFinished)
{
    populate(database, false);
    openShell();
    openOverview();
    selectAll();
    // The user presses the progress window's cancel button once the first company is done.
    QTimer cancel;
    // The timer can only fire while the click below is still running if the run lets events
    // through. The short interval lets it catch the gap after the first company.
    cancel.setInterval(2);
    QObject::connect(&cancel, &QTimer::timeout, [this] {
        // Looked up on each tick, because the progress window need not exist yet when the timer
        // starts.
        auto* progress = overview->findChild<TfrmPrgrs*>();
        // Waiting for novo's result fixes the moment of the cancel: after one company is finished
        // and while the button still accepts a click.
        if (progress && progress->isVisible() && !overview->modelo()->resultado(novo()).isEmpty() && progress->BitBtn1->isEnabled())
            progress->BitBtn1->click();
    });
    cancel.start();
    // Returns only when the run has ended, so the timer can be stopped and the results read
    // straight after it.
    overview->btnVerificar->click();
    cancel.stop();

    QStringList finished;
    for (const QString& root : todas()) {
        if (!overview->modelo()->resultado(root).isEmpty())
            finished << root;
    }
    // Companies that were not reached keep an empty result, so the list holds just the first one.
    EXPECT_EQ(finished, QStringList{novo()});
    EXPECT_TRUE(overview->lblExecucao->text().contains(QStringLiteral("interrompido pelo usuário após 1"))) << overview->lblExecucao->text().toStdString();
    // The finished check stays recorded, and the interrupted run adds no record for another
    // company.
    EXPECT_EQ(database.db().select(QStringLiteral("select EMPRESA from %1").arg(CheckLog::tableName())).size(), 1);
    EXPECT_EQ(value(database, novo(), QStringLiteral("MARCAERRO")), QStringLiteral("E"));
    EXPECT_FALSE(value(database, novo(), QStringLiteral("NOMEMAQ")).isEmpty());
    // An empty NOMEMAQ shows that the run did not write to the registration rows of these
    // companies.
    for (const QString& root : {comErros(), limpo()})
        EXPECT_TRUE(value(database, root, QStringLiteral("NOMEMAQ")).isEmpty()) << root.toStdString();
    EXPECT_TRUE(overview->btnVerificar->isEnabled()) << "the window is usable again";
}

TEST_F(OverviewWindow, FilterSortAndTheKeyboardAndScreenReaderReachEverything)
{
    populate(database, true);
    openShell();
    openOverview();
    // Typed in lower case without the accent, it must still find "PENDÊNCIAS" in the name of
    // comErros.
    QTest::keyClicks(overview->edtFiltro, QStringLiteral("pendencias"));
    ASSERT_EQ(overview->filtro()->rowCount(), 1);
    EXPECT_EQ(rowOf(comErros()), 0);
    EXPECT_TRUE(overview->lblTotais->text().contains(QStringLiteral("(filtro: 1 de 5 empresas)"))) << overview->lblTotais->text().toStdString();
    overview->edtFiltro->clear();
    // Part of a CNPJ as it is displayed, dots included: it matches 44.555.666 and no other
    // company.
    QTest::keyClicks(overview->edtFiltro, QStringLiteral("44.555.6"));
    ASSERT_EQ(overview->filtro()->rowCount(), 1);
    EXPECT_EQ(rowOf(exportado()), 0);
    overview->edtFiltro->clear();
    // Clearing the filter must bring back all the rows, and the sorting below needs them.
    EXPECT_EQ(overview->filtro()->rowCount(), 5);

    // A click on a header sorts by that column's value; a second click turns the order round.
    QHeaderView* header = overview->grdEmpresas->horizontalHeader();
    // A point 5 pixels inside the left edge of the column, at half the height of the header. It is
    // in viewport coordinates, since the click is sent to the viewport.
    const QPoint corrija(header->sectionViewportPosition(Table::Corrija) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, corrija);
    const Qt::SortOrder first = header->sortIndicatorOrder();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, corrija);
    EXPECT_EQ(header->sortIndicatorSection(), Table::Corrija);
    // Which direction comes first is left open. Descending puts comErros on top, the only one with
    // a count above 0, and ascending puts novo there, as its blank sorts before the zeros.
    const QString top = header->sortIndicatorOrder() == Qt::DescendingOrder ? comErros() : novo();
    EXPECT_NE(first, header->sortIndicatorOrder());
    EXPECT_EQ(rowOf(top), 0);

    // A screen reader reads each cell with its column's name.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(overview->grdEmpresas);
    ASSERT_TRUE(table && table->tableInterface());
    // Looked up after the sort, because the accessible table is addressed by the row as shown.
    const int row = rowOf(comErros());
    QAccessibleInterface* count = table->tableInterface()->cellAt(row, Table::Corrija);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text(QAccessible::Name), QStringLiteral("Corrija: ") + cell(comErros(), Table::Corrija));
    QAccessibleInterface* name = table->tableInterface()->cellAt(row, Table::Razao);
    EXPECT_EQ(name->text(QAccessible::Name), QStringLiteral("Razão Social: ") + nameOf(comErros()));
    QAccessibleInterface* blank = table->tableInterface()->cellAt(rowOf(novo()), Table::VerificadaEm);
    // An empty cell is read as "vazio", so that a listener does not hear the column name alone.
    EXPECT_EQ(blank->text(QAccessible::Name), QStringLiteral("Verificada em: vazio"));

    // Tab goes round every control once a company is selected by keyboard.
    overview->activateWindow();
    overview->grdEmpresas->setFocus();
    // Home makes a row current and selected, which enables the buttons that need a company. Tab
    // skips disabled controls, so this has to come before the round.
    QTest::keyClick(overview->grdEmpresas, Qt::Key_Home);
    ASSERT_TRUE(overview->btnVerificar->isEnabled());
    overview->edtFiltro->setFocus();
    QList<QWidget*> reached;
    // Fourteen presses leave some room beyond the eleven controls expected, and a control met
    // twice is stored once.
    for (int i = 0; i < 14; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (focus && !reached.contains(focus))
            reached << focus;
        // With no focus widget the key goes to the window itself, so the round can still start.
        QTest::keyClick(focus ? focus : overview.get(), Qt::Key_Tab);
    }
    // The totals label is in the list as well, since it has to be reachable by keyboard for a
    // screen reader to read it.
    for (QWidget* control : std::initializer_list<QWidget*>{overview->edtFiltro, overview->grdEmpresas, overview->btnSelecionarTodas,
                                                            overview->btnVerificar, overview->btnGravar, overview->btnCopia,
                                                            overview->btnAbrir, overview->btnCsv, overview->btnPdf,
                                                            overview->btnFechar, overview->lblTotais})
        EXPECT_TRUE(reached.contains(control)) << control->objectName().toStdString();

    // Enter on a row opens that company in the navigator.
    overview->grdEmpresas->setFocus();
    // The row is looked up again because the sort order set above still holds.
    overview->grdEmpresas->setCurrentIndex(overview->filtro()->index(rowOf(limpo()), 0));
    QTest::keyClick(overview->grdEmpresas, Qt::Key_Return);
    // The overview gives way to the navigator, and the main window's state must name the company
    // of the chosen row.
    EXPECT_FALSE(overview->isVisible());
    ASSERT_NE(window->mForm(), nullptr);
    EXPECT_EQ(window->state().EmpresaAtual(), limpo());
}

TEST_F(OverviewWindow, TheListIsWrittenToCsvAndPdf)
{
    populate(database, true);
    openShell();
    openOverview();
    UserScript user;
    const QString csv = scratch.filePath(QStringLiteral("situacao.csv"));
    user.steps = {UserScript::choosePath(csv)};
    overview->btnCsv->click();
    EXPECT_TRUE(user.steps.isEmpty());
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Ç, Ã and Ê take one byte each in Windows-1252 and two in UTF-8, so the bytes of the name
    // tell the two encodings apart.
    EXPECT_TRUE(bytes.contains(Windows1252::encode(nameOf(comErros())))) << "Windows-1252, not UTF-8";
    EXPECT_FALSE(bytes.contains(nameOf(comErros()).toUtf8()));
    const QStringList lines = Windows1252::decode(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The header and five companies. The empty piece after the last line break is skipped by the
    // split.
    ASSERT_EQ(lines.size(), 6);
    QStringList header;
    for (int column = 0; column < Table::ColumnCount; ++column)
        header << Table::header(column);
    EXPECT_EQ(lines.first(), header.join(QLatin1Char(';')));
    const QStringList exported = lines.at(1 + rowOf(exportado())).split(QLatin1Char(';'));
    ASSERT_EQ(exported.size(), Table::ColumnCount);
    EXPECT_EQ(exported.at(Table::Cnpj), cell(exportado(), Table::Cnpj));
    EXPECT_EQ(exported.at(Table::Pacote), cell(exportado(), Table::Pacote));

    const QString pdf = scratch.filePath(QStringLiteral("situacao.pdf"));
    user.steps = {UserScript::choosePath(pdf)};
    overview->btnPdf->click();
    EXPECT_TRUE(user.steps.isEmpty());
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    // Every PDF file starts with this signature, so five bytes are enough to tell that one was
    // written.
    EXPECT_TRUE(printed.read(5).startsWith("%PDF"));
}

TEST_F(OverviewWindow, TheCommandOpensTheWindowWhileNoCompanyIsOpenAndADoubleClickOpensOne)
{
    populate(database, true);
    openShell();
    for (const char* name : {"mnSituacaoEmpresas", "sbSituacaoEmpresas"})
        EXPECT_TRUE(window->isCommandEnabled(QString::fromLatin1(name))) << name;
    UserScript user;
    // The step runs while the dialog is open and the trigger below is still waiting for it. The
    // reject is queued so that the step returns before the dialog closes.
    user.steps = {[](QWidget* modal) {
        auto* dialog = qobject_cast<TFrmSituacaoEmpresas*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Situação das Empresas"));
        EXPECT_EQ(dialog->filtro()->rowCount(), 5);
        QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    }};
    // Does not return before the overview is closed again, so the step has been used up by the
    // next line.
    window->command(QStringLiteral("mnSituacaoEmpresas"))->trigger();
    EXPECT_TRUE(user.steps.isEmpty());
    EXPECT_TRUE(user.unexpected.isEmpty());

    window->show();   // the navigator takes the open-company state when it is shown
    openOverview();
    // visualRect gives viewport coordinates, which is why both clicks go to the viewport and not
    // to the table.
    const QRect rect = overview->grdEmpresas->visualRect(overview->filtro()->index(rowOf(exportado()), Table::Razao));
    // A real double click begins with a single one, which selects the row.
    QTest::mouseClick(overview->grdEmpresas->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(overview->grdEmpresas->viewport(), Qt::LeftButton, {}, rect.center());
    ASSERT_NE(window->mForm(), nullptr);
    EXPECT_EQ(window->state().EmpresaAtual(), exportado());
    // With a company open, both the menu command and its button must be disabled.
    for (const char* name : {"mnSituacaoEmpresas", "sbSituacaoEmpresas"})
        EXPECT_FALSE(window->isCommandEnabled(QString::fromLatin1(name))) << name;
}
