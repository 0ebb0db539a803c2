#include "CommandRegistry.h"

#include "context/ScriptedInteraction.h"
#include "reports/ImprimeRelatorio.h"
#include "reports/PdfOutput.h"
#include "reports/PrintStatement.h"
#include "reports/QuestionnairePrint.h"
#include "reports/ReportDocument.h"
#include "reports/ReportErrorBox.h"
#include "reports/TrptErros.h"
#include "store/Database.h"
#include "store/DatabaseLocation.h"
#include "store/DbError.h"
#include "store/DbUtils.h"
#include "validation/HeadlessValidation.h"

#include <QGuiApplication>

#include <exception>

namespace {
constexpr int kDone = 0;
constexpr int kFailure = 1;
constexpr int kUsage = 2;

QString usage()
{
    return QStringLiteral("Uso: qari-cli errors RAIZ --pdf ARQUIVO\n");
}

int runErrors(CliContext& ctx)
{
    QString root;
    QString pdf;
    QStringList args = ctx.args;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == QLatin1String("--pdf") && !args.isEmpty()) {
            pdf = args.takeFirst();
        } else if (!arg.startsWith(QLatin1String("--")) && root.isEmpty()) {
            root = arg;
        } else {
            ctx.err << "Argumento inválido: " << arg << "\n" << usage();
            return kUsage;
        }
    }
    if (root.isEmpty() || pdf.isEmpty()) {
        ctx.err << usage();
        return kUsage;
    }
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        ctx.err << "A impressão precisa do sistema de fontes, que não pôde ser iniciado.\n";
        return kFailure;
    }

    ScriptedInteraction ui;
    ui.onMessage = [&ctx](const ScriptedInteraction::Message& message) { ctx.err << message.text << "\n"; };
    const ReportErrorBox::Handler previous = ReportErrorBox::setHandler([&ctx](const QString& title, const QString& text) {
        QString shown = text;
        shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        ctx.err << title << "\n" << shown << "\n";
    });
    int status = kFailure;
    try {
        const auto db = Database::open(DatabaseLocation::resolve(ctx.dbDir));
        DbUtils::ClearDatabaseDefault();
        HeadlessValidation validation(*db, &ui);
        if (!validation.ExisteEmpresa(root)) {
            ctx.err << "Empresa não cadastrada: " << root << "\n";
        } else {
            const ValidationResult result = validation.Valida(root);
            TrptErros report;
            report.setErros(result.captions());
            report.setEmpresa(QuestionnairePrint::descreveEmpresa(validation.dm(), root));
            ReportDocument document;
            QString error;
            if (!MontaRelatorio(report, PrintStatement::cadastro(), root, document)) {
                // the error box has told why
            } else if (!PdfOutput::grava(document, pdf, QStringLiteral("Relatório de Erros"), &error)) {
                ctx.err << error << "\n";
            } else {
                ctx.out << pdf << "\t" << result.count() << (result.count() == 1 ? " erro" : " erros") << "\n";
                status = result.completed ? kDone : kFailure;
            }
        }
    } catch (const DbError& error) {
        ctx.err << error.message() << "\n";
    } catch (const std::exception& error) {
        ctx.err << QString::fromUtf8(error.what()) << "\n";
    }
    ReportErrorBox::setHandler(previous);
    return status;
}

const bool registered = CommandRegistry::add(QStringLiteral("errors"),
                                             QStringLiteral("verifica as pendências de uma empresa (RAIZ) e grava o relatório de erros em PDF (--pdf ARQUIVO)"),
                                             runErrors);
}
