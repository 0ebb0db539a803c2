// qari-cli package: builds, lists, verifies and extracts delivery packages, for support and tests.

#include "CliAction.h"
#include "CliContext.h"
#include "CommandRegistry.h"
#include "ExitStatus.h"

#include "delivery/AnsiText.h"
#include "delivery/PackerCancelled.h"
#include "delivery/PackerError.h"
#include "delivery/TPacker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Makes a path independent of the packer's base directory by resolving it against the working
// folder.
QString absolute(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

// Header lines from a text file: UTF-8, or Windows-1252 when it is not valid UTF-8.
bool readHeaderFile(const QString& path, QStringList& lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // The decoder does not fail on bad bytes but puts U+FFFD in their place, so finding that
    // character is the test for falling back to the other encoding.
    QString text = QString::fromUtf8(bytes);
    if (text.contains(QChar::ReplacementCharacter))
        text = AnsiText::decode(bytes);
    // The pair \r\n stands first in the pattern so that it counts as one break and does not yield
    // an empty line between its halves.
    lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // The line break that ends the file leaves one empty piece, which is not a header line:
    // "A\r\nB\r\n" splits into "A", "B" and "", and the last is dropped. Further blank lines at
    // the end are kept, and an empty file gives no lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return true;
}

// The positional arguments are taken by value because the first one is removed from them: it names
// the package, and the rest are its contents.
int create(CliContext& context, QStringList positional)
{
    const QString base = context.args.value(QStringLiteral("--base"));
    const QString headerFile = context.args.value(QStringLiteral("--header-file"));
    if (base.isEmpty() || headerFile.isEmpty())
        return context.usageError();
    QStringList header;
    if (!readHeaderFile(headerFile, header)) {
        context.err << "Não foi possível ler o cabeçalho: " << headerFile << "\n";
        return ExitStatus::CouldNotRun;
    }
    TPacker packer;
    packer.SetBaseDirectory(base);
    // Must run before SetFiles, since it takes the output's name off the list: of "saida.pck a.txt
    // b.txt" only "a.txt" and "b.txt" remain to be packed.
    packer.SetFileName(absolute(positional.takeFirst()));
    packer.SetFiles(positional);
    packer.SetHeader(header);
    packer.Pack();
    // The package just written is opened again, so the item count reported comes from the archive
    // and not from the arguments.
    packer.OpenArchive();
    context.out << "Pacote gravado: " << packer.FileName() << " (" << packer.ItemCount() << " itens, "
                << QFileInfo(packer.FileName()).size() << " bytes)\n";
    return ExitStatus::Done;
}

int list(CliContext& context, const QStringList& args)
{
    TPacker packer;
    packer.SetFileName(absolute(args.first()));
    packer.OpenArchive();
    context.out << "Pacote: " << packer.FileName() << "\n";
    context.out << QStringLiteral("%1  %2  %3\n").arg(QStringLiteral("Tamanho"), 12).arg(QStringLiteral("Taxa"), 4).arg(QStringLiteral("Item"));
    for (int i = 0; i < packer.ItemCount(); ++i) {
        TPackItem item;
        packer.GetItem(i, item);
        // The ratio takes three places plus the percent sign, which fills the four places of its
        // heading; the size is right-aligned to 12 like its own.
        context.out << QStringLiteral("%1  %2%  %3%4\n")
                           .arg(item.Size, 12)
                           .arg(int(item.Ratio), 3)
                           .arg(item.Path + item.Name)
                           .arg(item.IsHeader ? QStringLiteral("  [cabeçalho]") : QString());
    }
    context.out << "Cabeçalho:\n";
    for (const QString& line : packer.Header())
        context.out << "  " << line << "\n";
    return ExitStatus::Done;
}

// The line tells the check's result code; the status follows the table: a package found damaged is
// a check that found errors, a package that cannot be read one that could not run.
int verify(CliContext& context, const QStringList& args)
{
    TPacker packer;
    packer.SetFileName(absolute(args.first()));
    // Damage comes back as a code here, so that it can be printed and mapped to a status.
    const int code = packer.CheckSignature();
    QString meaning;
    switch (code) {
    case TCustomPacker::Valid:
        meaning = QStringLiteral("Pacote íntegro: marcador e assinaturas conferem");
        break;
    case TCustomPacker::FileMissing:
        meaning = QStringLiteral("[E003] Arquivo não encontrado: %1").arg(packer.FileName());
        break;
    // Codes other than the two above take their text from the packer itself.
    default:
        meaning = packer.ResultMessage(code);
    }
    context.out << code << " " << meaning << "\n";
    if (code == TCustomPacker::Valid)
        return ExitStatus::Done;
    // Only a missing file counts as unable to run; any other code except Valid ends as LeftUndone.
    return code == TCustomPacker::FileMissing ? ExitStatus::CouldNotRun : ExitStatus::LeftUndone;
}

int extract(CliContext& context, const QStringList& args)
{
    // mkpath also succeeds when the folder already exists, so extracting into an existing one is
    // accepted.
    if (!QDir().mkpath(args[1])) {
        context.err << "Não foi possível criar a pasta: " << args[1] << "\n";
        return ExitStatus::CouldNotRun;
    }
    TPacker packer;
    packer.SetFileName(absolute(args[0]));
    packer.SetBaseDirectory(absolute(args[1]));
    packer.UnpackAll();
    // Opened after unpacking in order to walk the items and print where each one went.
    packer.OpenArchive();
    for (int i = 0; i < packer.ItemCount(); ++i) {
        TPackItem item;
        packer.GetItem(i, item);
        // The header is an item of the archive too, but it is left out of the list of extracted
        // files.
        if (!item.IsHeader)
            context.out << QDir(packer.BaseDirectory()).filePath(item.Name) << "\n";
    }
    return ExitStatus::Done;
}

// A package that cannot be read or written ends the command with its PackerError, which the base
// reports: the command could not run. Nothing cancels a package here but the user's own interrupt.
int uncancelled(CliContext& context, const QStringList& args, int (*action)(CliContext&, const QStringList&))
{
    try {
        return action(context, args);
    } catch (const PackerCancelled&) {
        context.err << PackerCancelled::text() << "\n";
        return ExitStatus::LeftUndone;
    }
}

// Each entry gives an action's name, its options, its argument limits and its function. The
// wrapper takes a plain function pointer with a constant list, which list and extract match
// directly; create takes its list by value, so a small lambda without captures adapts it. The
// verify action is registered without the wrapper.
const bool registered = CommandRegistry::add(CliAction::command(
    QStringLiteral("package"), QStringLiteral("cria, lista, verifica e extrai pacotes de entrega"),
    QStringLiteral("Uso:\n"
                   "  qari-cli package create --base PASTA --header-file ARQUIVO SAIDA.pck NOME...\n"
                   "  qari-cli package list ARQUIVO\n"
                   "  qari-cli package verify ARQUIVO   (a saída é o código do resultado)\n"
                   "  qari-cli package extract ARQUIVO PASTA\n"),
    {
        {QStringLiteral("create"),
         {{QStringLiteral("--base"), QStringLiteral("PASTA")}, {QStringLiteral("--header-file"), QStringLiteral("ARQUIVO")}},
         2, -1, [](CliContext& c, const QStringList& a) { return uncancelled(c, a, [](CliContext& c, const QStringList& a) { return create(c, a); }); }},
        {QStringLiteral("list"), {}, 1, 1, [](CliContext& c, const QStringList& a) { return uncancelled(c, a, list); }},
        {QStringLiteral("verify"), {}, 1, 1, verify},
        {QStringLiteral("extract"), {}, 2, 2, [](CliContext& c, const QStringList& a) { return uncancelled(c, a, extract); }},
    }));

}
