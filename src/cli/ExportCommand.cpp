// qari-cli export: writes one company's delivery package into a folder, as the export window does.

#include "CommandRegistry.h"

#include "context/ScriptedInteraction.h"
#include "delivery/QuestionnaireExport.h"
#include "store/Database.h"
#include "store/DatabaseLocation.h"
#include "store/DbError.h"
#include "validation/HeadlessValidation.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

namespace {
constexpr int kRefused = 1;
constexpr int kUsageError = 2;

QString usage()
{
    return QStringLiteral("Uso: qari-cli export RAIZ --out PASTA [--overwrite]\n");
}

int runExport(CliContext& ctx)
{
    QString root;
    QString out;
    bool overwrite = false;
    QStringList args = ctx.args;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == QLatin1String("--out") && !args.isEmpty())
            out = args.takeFirst();
        else if (arg == QLatin1String("--overwrite"))
            overwrite = true;
        else if (arg.startsWith(QLatin1String("--")) || !root.isEmpty())
            return ctx.err << usage(), kUsageError;
        else
            root = arg;
    }
    if (root.isEmpty() || out.isEmpty())
        return ctx.err << usage(), kUsageError;

    // Messages go to the error stream; the only answers a batch gives are the folder and, when asked
    // for, permission to replace an existing package.
    ScriptedInteraction ui;
    ui.onMessage = [&ctx](const ScriptedInteraction::Message& message) {
        ctx.err << QString(message.text).replace(QLatin1Char('\r'), QLatin1Char('\n')) << "\n";
    };
    ui.paths = {QFileInfo(out).absoluteFilePath()};
    ui.defaultAnswer = overwrite;
    try {
        const auto db = Database::open(DatabaseLocation::resolve(ctx.dbDir));
        HeadlessValidation validation(*db, &ui);
        if (!validation.ExisteEmpresa(root)) {
            ctx.err << "Empresa não cadastrada: " << root << "\n";
            return kRefused;
        }
        QuestionnaireExport exportacao(validation.dm(), &ui);
        // A batch writes where it was told, whatever the medium.
        exportacao.setRemovableTest([](const QString&) { return false; });
        const QuestionnaireExport::Result result = exportacao.Grava(root);
        if (!result.gravado)
            return kRefused;
        ctx.out << QDir::toNativeSeparators(result.pacote) << "\n";
        return 0;
    } catch (const DbError& error) {
        ctx.err << error.message() << "\n";
    } catch (const std::exception& error) {
        ctx.err << QString::fromUtf8(error.what()) << "\n";
    }
    return kRefused;
}

const bool registered = CommandRegistry::add(
    QStringLiteral("export"),
    QStringLiteral("grava o pacote de entrega de uma empresa sem pendências (RAIZ --out PASTA [--overwrite])"), runExport);
}
