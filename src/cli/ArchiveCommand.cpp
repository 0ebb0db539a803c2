// qari-cli archive: builds, lists and extracts backup archives, for support and tests.

#include "CommandRegistry.h"

#include "backup/ArchiveError.h"
#include "backup/TZLBArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int kUsageError = 2;

void usage(QTextStream& err)
{
    err << "Uso:\n"
        << "  qari-cli archive create [--level none|fastest|default|maximum] SAIDA ARQUIVO...\n"
        << "  qari-cli archive list ARQUIVO\n"
        << "  qari-cli archive extract [--check-crc] ARQUIVO PASTA\n";
}

bool parseLevel(const QString& text, TFileCompressionLevel& level)
{
    static const QStringList names = {QStringLiteral("none"), QStringLiteral("fastest"), QStringLiteral("default"),
                                      QStringLiteral("maximum")};
    const int byName = names.indexOf(text.toLower());
    bool isNumber = false;
    const int byNumber = text.toInt(&isNumber);
    const int code = byName >= 0 ? byName : (isNumber ? byNumber : -1);
    if (code < fcNone || code > fcMaximum)
        return false;
    level = TFileCompressionLevel(code);
    return true;
}

int create(CliContext& context, QStringList args)
{
    TFileCompressionLevel level = fcDefault;
    QStringList positional;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == QLatin1String("--level") && !args.isEmpty()) {
            if (!parseLevel(args.takeFirst(), level))
                return usage(context.err), kUsageError;
        } else if (arg.startsWith(QLatin1String("--"))) {
            return usage(context.err), kUsageError;
        } else {
            positional << arg;
        }
    }
    if (positional.size() < 2)
        return usage(context.err), kUsageError;
    const QString target = QFileInfo(positional.takeFirst()).absoluteFilePath();
    TZLBArchive archive;
    archive.SetCompressionLevel(level);
    archive.New(target);
    try {
        for (const QString& name : positional)
            archive.Add(name);
    } catch (...) {
        // A half-built archive is of no use to anyone.
        archive.Close();
        QFile::remove(target);
        throw;
    }
    context.out << "Arquivo gravado: " << target << " (" << archive.Count() << " membros, "
                << QFileInfo(target).size() << " bytes)\n";
    return 0;
}

int list(CliContext& context, const QStringList& args)
{
    if (args.size() != 1)
        return usage(context.err), kUsageError;
    TZLBArchive archive;
    archive.Open(QFileInfo(args.first()).absoluteFilePath());
    context.out << "Arquivo: " << archive.FileName() << "\n";
    context.out << QStringLiteral("%1  %2  %3  %4  %5  %6\n")
                       .arg(QStringLiteral("Tamanho"), 12)
                       .arg(QStringLiteral("Gravado"), 12)
                       .arg(QStringLiteral("Taxa"), 4)
                       .arg(QStringLiteral("Modo"), -8)
                       .arg(QStringLiteral("CRC-32"), -8)
                       .arg(QStringLiteral("Membro"));
    for (int i = 0; i < archive.Count(); ++i) {
        const ZlbArchiveEntry entry = archive.Entry(i);
        const int ratio = entry.size() > 0 ? 100 - int(qint64(entry.storedSize()) * 100 / entry.size()) : 0;
        const QString mode = entry.storage() == ZlbArchiveEntry::Compressed
                                 ? QStringLiteral("zlib/%1").arg(entry.levelCode())
                                 : QStringLiteral("bruto");
        context.out << QStringLiteral("%1  %2  %3%  %4  %5  %6\n")
                           .arg(entry.size(), 12)
                           .arg(entry.storedSize(), 12)
                           .arg(qMax(ratio, 0), 3)
                           .arg(mode, -8)
                           .arg(QStringLiteral("%1").arg(entry.crc(), 8, 16, QLatin1Char('0')).toUpper())
                           .arg(entry.folder() + entry.name());
    }
    return 0;
}

int extract(CliContext& context, QStringList args)
{
    const bool checkCrc = args.removeAll(QStringLiteral("--check-crc")) > 0;
    if (args.size() != 2 || args[0].startsWith(QLatin1String("--")) || args[1].startsWith(QLatin1String("--")))
        return usage(context.err), kUsageError;
    TZLBArchive archive;
    archive.SetCheckCRC(checkCrc);
    archive.OnFileExtracted = [&context](const QString& name) { context.out << name << "\n"; };
    archive.Open(QFileInfo(args[0]).absoluteFilePath());
    archive.ExtractAll(QFileInfo(args[1]).absoluteFilePath());
    return 0;
}

int run(CliContext& context)
{
    QStringList args = context.args;
    if (args.isEmpty())
        return usage(context.err), kUsageError;
    const QString action = args.takeFirst();
    try {
        if (action == QLatin1String("create"))
            return create(context, args);
        if (action == QLatin1String("list"))
            return list(context, args);
        if (action == QLatin1String("extract"))
            return extract(context, args);
    } catch (const ArchiveError& e) {
        context.err << e.message() << "\n";
        return 1;
    }
    usage(context.err);
    return kUsageError;
}

const bool registered = CommandRegistry::add(QStringLiteral("archive"),
                                             QStringLiteral("cria, lista e extrai arquivos de cópia de segurança"), run);

}
