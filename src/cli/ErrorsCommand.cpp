#include "CommandRegistry.h"
#include "PrintQueue.h"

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
    return QStringLiteral("Uso: qari-cli errors RAIZ {--pdf ARQUIVO | --printer FILA [--copies N]}\n"
                          "--pdf e --printer podem ser dados juntos; N: de 1 a 999 cópias (1 quando omitido)\n");
}

int runErrors(CliContext& ctx)
{
    QString root;
    QString pdf;
    QString queue;
    QString copiesText;
    QStringList args = ctx.args;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == QLatin1String("--pdf") && !args.isEmpty()) {
            pdf = args.takeFirst();
        } else if (arg == QLatin1String("--printer") && !args.isEmpty()) {
            queue = args.takeFirst();
        } else if (arg == QLatin1String("--copies") && !args.isEmpty()) {
            copiesText = args.takeFirst();
        } else if (!arg.startsWith(QLatin1String("--")) && root.isEmpty()) {
            root = arg;
        } else {
            ctx.err << "Argumento inválido: " << arg << "\n" << usage();
            return kUsage;
        }
    }
    if (root.isEmpty() || (pdf.isEmpty() && queue.isEmpty()) || (!copiesText.isEmpty() && queue.isEmpty())) {
        ctx.err << usage();
        return kUsage;
    }
    const int copies = copiesText.isEmpty() ? 1 : PrintQueue::copias(copiesText);
    if (copies == 0) {
        ctx.err << "Número de cópias inválido: " << copiesText << "\n" << usage();
        return kUsage;
    }
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        ctx.err << "A impressão precisa do sistema de fontes, que não pôde ser iniciado.\n";
        return kFailure;
    }
    QString queueError;
    if (!queue.isEmpty() && !PrintQueue::existe(queue, &queueError)) {
        ctx.err << queueError << "\n";
        return kUsage;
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
            const QString title = QStringLiteral("Relatório de Erros");
            const QString count = QString::number(result.count()) + (result.count() == 1 ? QStringLiteral(" erro") : QStringLiteral(" erros"));
            QString error;
            if (!MontaRelatorio(report, PrintStatement::cadastro(), root, document)) {
                // the error box has told why
            } else if (!pdf.isEmpty() && !PdfOutput::grava(document, pdf, title, &error)) {
                ctx.err << error << "\n";
            } else {
                if (!pdf.isEmpty())
                    ctx.out << pdf << "\t" << count << "\n";
                if (!queue.isEmpty() && !PrintQueue::imprime(document, queue, copies, title, &error)) {
                    ctx.err << error << "\n";
                } else {
                    if (!queue.isEmpty())
                        ctx.out << queue << "\t" << count << "\n";
                    status = result.completed ? kDone : kFailure;
                }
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
                                             QStringLiteral("verifica as pendências de uma empresa (RAIZ) e grava o relatório de erros em PDF (--pdf ARQUIVO) ou o imprime (--printer FILA)"),
                                             runErrors);
}
