// qari-cli archive: builds, lists and extracts backup archives, for support and tests.

#include "CliAction.h"
#include "CliContext.h"
#include "CommandRegistry.h"
#include "ExitStatus.h"

#include "backup/ArchiveError.h"
#include "backup/TZLBArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Takes a level either as a word, in any letter case, or as a number, and leaves `level` untouched
// when the text is neither.
bool parseLevel(const QString& text, TFileCompressionLevel& level)
{
    // A name's position here is its numeric level, so the order must follow the values of
    // TFileCompressionLevel.
    static const QStringList names = {QStringLiteral("none"), QStringLiteral("fastest"), QStringLiteral("default"),
                                      QStringLiteral("maximum")};
    const int byName = names.indexOf(text.toLower());
    bool isNumber = false;
    const int byNumber = text.toInt(&isNumber);
    // A word wins over a number. Text that is neither becomes -1, which the range check below
    // refuses: "Maximum" gives 3, "2" gives 2 and "best" gives -1.
    const int code = byName >= 0 ? byName : (isNumber ? byNumber : -1);
    if (code < fcNone || code > fcMaximum)
        return false;
    level = TFileCompressionLevel(code);
    return true;
}

// Takes the arguments by value because the archive's own name is removed from the front, leaving
// the files to add. The action's minimum of 2 arguments guarantees a target and at least one file.
int create(CliContext& context, QStringList positional)
{
    TFileCompressionLevel level = fcDefault;
    if (context.args.has(QStringLiteral("--level")) && !parseLevel(context.args.value(QStringLiteral("--level")), level))
        return context.usageError();
    const QString target = QFileInfo(positional.takeFirst()).absoluteFilePath();
    TZLBArchive archive;
    archive.SetCompressionLevel(level);
    // Stays outside the try block, so a failure to create the archive does not delete whatever
    // already stands at the target path.
    archive.New(target);
    try {
        for (const QString& name : positional)
            archive.Add(name);
    } catch (...) {
        // A half-built archive is of no use to anyone.
        archive.Close();
        // Comes after Close, since some platforms refuse to delete a file that is still open.
        QFile::remove(target);
        throw;
    }
    context.out << "Arquivo gravado: " << target << " (" << archive.Count() << " membros, "
                << QFileInfo(target).size() << " bytes)\n";
    return ExitStatus::Done;
}

int list(CliContext& context, const QStringList& args)
{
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
        // Share of space saved, in whole percent: 2000 bytes stored as 500 give 100 - 25 = 75. The
        // product is taken in 64 bits so that a large member does not overflow, and an empty
        // member counts as 0 instead of dividing by zero.
        const int ratio = entry.size() > 0 ? 100 - int(qint64(entry.storedSize()) * 100 / entry.size()) : 0;
        const QString mode = entry.storage() == ZlbArchiveEntry::Compressed
                                 ? QStringLiteral("zlib/%1").arg(entry.levelCode())
                                 : QStringLiteral("bruto");
        // A member that grew when stored has a negative ratio and is shown as 0%. The CRC is
        // padded to 8 digits, so 1a2b prints as 00001A2B. The member's name is filled in last, so
        // a "%1" inside it is not taken for a placeholder.
        context.out << QStringLiteral("%1  %2  %3%  %4  %5  %6\n")
                           .arg(entry.size(), 12)
                           .arg(entry.storedSize(), 12)
                           .arg(qMax(ratio, 0), 3)
                           .arg(mode, -8)
                           .arg(QStringLiteral("%1").arg(entry.crc(), 8, 16, QLatin1Char('0')).toUpper())
                           .arg(entry.folder() + entry.name());
    }
    return ExitStatus::Done;
}

int extract(CliContext& context, const QStringList& args)
{
    TZLBArchive archive;
    archive.SetCheckCRC(context.args.has(QStringLiteral("--check-crc")));
    // Each name is printed as the archive reports it, so after a failure the output still lists
    // the members reported before it.
    archive.OnFileExtracted = [&context](const QString& name) { context.out << name << "\n"; };
    archive.Open(QFileInfo(args[0]).absoluteFilePath());
    archive.ExtractAll(QFileInfo(args[1]).absoluteFilePath());
    return ExitStatus::Done;
}

// An archive that cannot be read or written ends the command with its ArchiveError, which the base
// reports: the command could not run.
const bool registered = CommandRegistry::add(CliAction::command(
    QStringLiteral("archive"), QStringLiteral("cria, lista e extrai arquivos de cópia de segurança"),
    QStringLiteral("Uso:\n"
                   "  qari-cli archive create [--level none|fastest|default|maximum] SAIDA ARQUIVO...\n"
                   "  qari-cli archive list ARQUIVO\n"
                   "  qari-cli archive extract [--check-crc] ARQUIVO PASTA\n"),
    {
        {QStringLiteral("create"), {{QStringLiteral("--level"), QStringLiteral("NIVEL")}}, 2, -1, create},
        {QStringLiteral("list"), {}, 1, 1, list},
        {QStringLiteral("extract"), {{QStringLiteral("--check-crc"), {}}}, 2, 2, extract},
    }));

}
