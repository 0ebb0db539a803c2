#include "CommandRegistry.h"
#include "OutputCheck.h"
#include "QariBuildInfo.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {
void printHelp(QTextStream& out)
{
    out << "Uso: qari-cli [--db-dir PASTA] COMANDO [ARGUMENTOS]\n"
        << "     qari-cli --help | --version\n\n"
        << "Opções:\n"
        << "  --db-dir PASTA  pasta do banco de dados (também QARI_DB_DIR)\n"
        << "  --help          mostra esta ajuda\n"
        << "  --version       mostra a versão do programa, o ano da pesquisa e o commit da compilação\n\n"
        << "Comandos:\n";
    for (const auto& [name, command] : CommandRegistry::commands())
        out << "  " << name.leftJustified(12) << command.summary << "\n";
}

// The commands that draw pages (PDF files) need the font system of a GUI application; the command
// line never shows a window, so it runs off screen.
bool drawsPages(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--db-dir") == 0) {
            ++i;
            continue;
        }
        if (std::strncmp(argv[i], "--", 2) == 0)
            continue;
        return std::strcmp(argv[i], "print") == 0 || std::strcmp(argv[i], "errors") == 0;
    }
    return false;
}

constexpr int kNotDone = 2;   // bad arguments, or a failure that stopped the command

// A command's status stands only if what it wrote reached its destination: a result lost on a full
// disk must not pass for a success, nor for a run that merely found errors.
int finish(QTextStream& out, QTextStream& err, int status)
{
    const QString lost = OutputCheck::flush(out, stdout);
    if (!lost.isNull()) {
        err << "Não foi possível gravar a saída padrão: " << lost << "\n";
        status = kNotDone;
    }
    // Nowhere is left to tell of a failed error stream; the status alone says it.
    if (!OutputCheck::flush(err, stderr).isNull())
        status = kNotDone;
    return status;
}
}

int main(int argc, char* argv[])
{
    std::unique_ptr<QCoreApplication> application;
    if (drawsPages(argc, argv)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication& app = *application;
    QCoreApplication::setApplicationName(QStringLiteral("qari"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList args = app.arguments().mid(1);
    QString dbDir = qEnvironmentVariable("QARI_DB_DIR");
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--help")) {
            printHelp(out);
            return finish(out, err, 0);
        }
        if (option == QLatin1String("--version")) {
            out << "qari-cli " << QariBuildInfo::versionText() << "\n";
            return finish(out, err, 0);
        }
        if (option == QLatin1String("--db-dir") && !args.isEmpty()) {
            dbDir = args.takeFirst();
        } else if (option.startsWith(QLatin1String("--db-dir="))) {
            dbDir = option.mid(9);
        } else {
            err << "Opção desconhecida: " << option << "\n";
            printHelp(err);
            return finish(out, err, kNotDone);
        }
    }
    if (args.isEmpty()) {
        printHelp(err);
        return finish(out, err, kNotDone);
    }
    const QString name = args.takeFirst();
    const auto& commands = CommandRegistry::commands();
    const auto it = commands.find(name);
    if (it == commands.end()) {
        err << "Comando desconhecido: " << name << "\n";
        printHelp(err);
        return finish(out, err, kNotDone);
    }
    CliContext context{args, dbDir, out, err};
    return finish(out, err, it->second.run(context));
}
