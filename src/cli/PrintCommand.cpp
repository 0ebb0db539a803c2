#include "CommandRegistry.h"
#include "PrintQueue.h"

#include "context/HeadlessContext.h"
#include "context/ScriptedInteraction.h"
#include "reports/ChapterFlags.h"
#include "reports/PdfOutput.h"
#include "reports/QuestionnairePrint.h"
#include "reports/ReportErrorBox.h"
#include "store/Database.h"
#include "store/DatabaseLocation.h"
#include "store/DbError.h"
#include "store/DbUtils.h"
#include "store/TDmquestionario.h"

#include <QGuiApplication>

#include <exception>

namespace {
constexpr int kDone = 0;
constexpr int kFailure = 1;
constexpr int kUsage = 2;

QString usage()
{
    return QStringLiteral("Uso: qari-cli print RAIZ {--pdf ARQUIVO | --printer FILA [--copies N]} [--chapters LISTA]\n"
                          "     qari-cli print --blank {--pdf ARQUIVO | --printer FILA [--copies N]} [--chapters LISTA]\n"
                          "LISTA: capítulos separados por vírgula, entre %1 (todos quando omitida)\n"
                          "--pdf e --printer podem ser dados juntos; N: de 1 a 999 cópias (1 quando omitido)\n")
        .arg(ChapterFlags::codigos().join(QLatin1Char(',')));
}

int runPrint(CliContext& ctx)
{
    QString root;
    QString pdf;
    QString chapters;
    QString queue;
    QString copiesText;
    bool blank = false;
    bool chaptersGiven = false;
    QStringList args = ctx.args;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == QLatin1String("--blank")) {
            blank = true;
        } else if (arg == QLatin1String("--pdf") && !args.isEmpty()) {
            pdf = args.takeFirst();
        } else if (arg == QLatin1String("--printer") && !args.isEmpty()) {
            queue = args.takeFirst();
        } else if (arg == QLatin1String("--copies") && !args.isEmpty()) {
            copiesText = args.takeFirst();
        } else if (arg == QLatin1String("--chapters") && !args.isEmpty()) {
            chapters = args.takeFirst();
            chaptersGiven = true;
        } else if (!arg.startsWith(QLatin1String("--")) && root.isEmpty()) {
            root = arg;
        } else {
            ctx.err << "Argumento inválido: " << arg << "\n" << usage();
            return kUsage;
        }
    }
    if ((pdf.isEmpty() && queue.isEmpty()) || blank == !root.isEmpty() || (!copiesText.isEmpty() && queue.isEmpty())) {
        ctx.err << usage();
        return kUsage;
    }
    const int copies = copiesText.isEmpty() ? 1 : PrintQueue::copias(copiesText);
    if (copies == 0) {
        ctx.err << "Número de cópias inválido: " << copiesText << "\n" << usage();
        return kUsage;
    }
    QString unknown;
    const QStringList codes = chapters.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (chaptersGiven && codes.isEmpty()) {
        ctx.err << "Nenhum capítulo informado em --chapters.\n" << usage();
        return kUsage;
    }
    const ChapterFlags flags = ChapterFlags::deCodigos(codes, &unknown);
    if (!unknown.isEmpty()) {
        ctx.err << "Capítulo desconhecido: " << unknown << "\n" << usage();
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
    bool reportFailed = false;
    const ReportErrorBox::Handler previous = ReportErrorBox::setHandler([&ctx, &reportFailed](const QString& title, const QString& text) {
        reportFailed = true;
        QString shown = text;
        shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        ctx.err << title << "\n" << shown << "\n";
    });
    int status = kFailure;
    try {
        const auto db = Database::open(DatabaseLocation::resolve(ctx.dbDir));
        HeadlessContext context;
        context.publish();
        DbUtils::ClearDatabaseDefault();
        TDmquestionario dm(db.get(), &ui);
        if (!blank && !db->exists(QStringLiteral("select 1 from InfCad where EMPRESA = :pEmpresa"), {{QStringLiteral("pEmpresa"), root}})) {
            ctx.err << "Empresa não cadastrada: " << root << "\n";
        } else {
            QuestionnairePrint job(dm, blank ? QString() : root);
            const ReportDocument document = job.imprime(flags);
            const QString title = QStringLiteral("Questionário QARI");
            QString error;
            bool written = true;
            if (!pdf.isEmpty()) {
                written = PdfOutput::grava(document, pdf, title, &error);
                if (written)
                    ctx.out << pdf << "\n";
            }
            if (written && !queue.isEmpty()) {
                written = PrintQueue::imprime(document, queue, copies, title, &error);
                if (written)
                    ctx.out << queue << "\n";
            }
            if (written)
                status = reportFailed ? kFailure : kDone;
            else
                ctx.err << error << "\n";
        }
    } catch (const DbError& error) {
        ctx.err << error.message() << "\n";
    } catch (const std::exception& error) {
        ctx.err << QString::fromUtf8(error.what()) << "\n";
    }
    ReportErrorBox::setHandler(previous);
    return status;
}

const bool registered = CommandRegistry::add(
    QStringLiteral("print"),
    QStringLiteral("grava o questionário de uma empresa (RAIZ) ou em branco (--blank) em PDF (--pdf ARQUIVO) ou o imprime (--printer FILA); --chapters LISTA"),
    runPrint);
}
