// qari-cli package: builds, lists, verifies and extracts delivery packages, for support and tests.

#include "CommandRegistry.h"

#include "delivery/AnsiText.h"
#include "delivery/PackerCancelled.h"
#include "delivery/PackerError.h"
#include "delivery/TPacker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

constexpr int kUsageError = 2;
constexpr int kVerifyFailure = 3;   // verify: failures other than the result codes 1, 2 and 4

void usage(QTextStream& err)
{
    err << "Uso:\n"
        << "  qari-cli package create --base PASTA --header-file ARQUIVO SAIDA.pck NOME...\n"
        << "  qari-cli package list ARQUIVO\n"
        << "  qari-cli package verify ARQUIVO   (a saída é o código do resultado)\n"
        << "  qari-cli package extract ARQUIVO PASTA\n";
}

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
    QString text = QString::fromUtf8(bytes);
    if (text.contains(QChar::ReplacementCharacter))
        text = AnsiText::decode(bytes);
    lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return true;
}

int create(CliContext& context, QStringList args)
{
    QString base;
    QString headerFile;
    QStringList positional;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == QLatin1String("--base") && !args.isEmpty())
            base = args.takeFirst();
        else if (arg == QLatin1String("--header-file") && !args.isEmpty())
            headerFile = args.takeFirst();
        else if (arg.startsWith(QLatin1String("--")))
            return usage(context.err), kUsageError;
        else
            positional << arg;
    }
    if (base.isEmpty() || headerFile.isEmpty() || positional.size() < 2)
        return usage(context.err), kUsageError;
    QStringList header;
    if (!readHeaderFile(headerFile, header)) {
        context.err << "Não foi possível ler o cabeçalho: " << headerFile << "\n";
        return 1;
    }
    TPacker packer;
    packer.SetBaseDirectory(base);
    packer.SetFileName(absolute(positional.takeFirst()));
    packer.SetFiles(positional);
    packer.SetHeader(header);
    packer.Pack();
    packer.OpenArchive();
    context.out << "Pacote gravado: " << packer.FileName() << " (" << packer.ItemCount() << " itens, "
                << QFileInfo(packer.FileName()).size() << " bytes)\n";
    return 0;
}

int list(CliContext& context, const QStringList& args)
{
    if (args.size() != 1)
        return usage(context.err), kUsageError;
    TPacker packer;
    packer.SetFileName(absolute(args.first()));
    packer.OpenArchive();
    context.out << "Pacote: " << packer.FileName() << "\n";
    context.out << QStringLiteral("%1  %2  %3\n").arg(QStringLiteral("Tamanho"), 12).arg(QStringLiteral("Taxa"), 4).arg(QStringLiteral("Item"));
    for (int i = 0; i < packer.ItemCount(); ++i) {
        TPackItem item;
        packer.GetItem(i, item);
        context.out << QStringLiteral("%1  %2%  %3%4\n")
                           .arg(item.Size, 12)
                           .arg(int(item.Ratio), 3)
                           .arg(item.Path + item.Name)
                           .arg(item.IsHeader ? QStringLiteral("  [cabeçalho]") : QString());
    }
    context.out << "Cabeçalho:\n";
    for (const QString& line : packer.Header())
        context.out << "  " << line << "\n";
    return 0;
}

int verify(CliContext& context, const QStringList& args)
{
    if (args.size() != 1)
        return usage(context.err), kUsageError;
    TPacker packer;
    packer.SetFileName(absolute(args.first()));
    int code = 0;
    try {
        code = packer.CheckSignature();
    } catch (const PackerError& e) {
        context.err << e.message() << "\n";
        return kVerifyFailure;
    }
    QString meaning;
    switch (code) {
    case TCustomPacker::Valid:
        meaning = QStringLiteral("Pacote íntegro: marcador e assinaturas conferem");
        break;
    case TCustomPacker::FileMissing:
        meaning = QStringLiteral("[E003] Arquivo não encontrado: %1").arg(packer.FileName());
        break;
    default:
        meaning = packer.ResultMessage(code);
    }
    context.out << code << " " << meaning << "\n";
    return code;
}

int extract(CliContext& context, const QStringList& args)
{
    if (args.size() != 2)
        return usage(context.err), kUsageError;
    if (!QDir().mkpath(args[1])) {
        context.err << "Não foi possível criar a pasta: " << args[1] << "\n";
        return 1;
    }
    TPacker packer;
    packer.SetFileName(absolute(args[0]));
    packer.SetBaseDirectory(absolute(args[1]));
    packer.UnpackAll();
    packer.OpenArchive();
    for (int i = 0; i < packer.ItemCount(); ++i) {
        TPackItem item;
        packer.GetItem(i, item);
        if (!item.IsHeader)
            context.out << QDir(packer.BaseDirectory()).filePath(item.Name) << "\n";
    }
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
        if (action == QLatin1String("verify"))
            return verify(context, args);
        if (action == QLatin1String("extract"))
            return extract(context, args);
    } catch (const PackerError& e) {
        context.err << e.message() << "\n";
        return 1;
    } catch (const PackerCancelled&) {
        context.err << PackerCancelled::text() << "\n";
        return 1;
    }
    usage(context.err);
    return kUsageError;
}

const bool registered = CommandRegistry::add(QStringLiteral("package"),
                                             QStringLiteral("cria, lista, verifica e extrai pacotes de entrega"), run);

}
