/*
 * Builds the manual page as one roff text. The helpers each render one section from live data
 * (global options, registered commands, exit statuses), and ManualPage::text sets them into a
 * fixed template. Text taken from the declarations goes through escaped on the way, while the roff
 * requests around it are added afterwards so that they stay requests.
 */
#include "ManualPage.h"

#include "CommandRegistry.h"
#include "CommandRunner.h"
#include "ExitStatus.h"

#include <QStringList>

QString ManualPage::escaped(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        // Backslashes go first, because the later steps add backslashes of their own: "a-b"
        // becomes "a\-b", and in the other order that would turn into "a\e-b".
        line.replace(QLatin1Char('\\'), QLatin1String("\\e"));
        line.replace(QLatin1Char('-'), QLatin1String("\\-"));
        // A leading dot or apostrophe would make roff read the line as a request; the zero-width
        // \& before it keeps it text, so ".x" becomes "\&.x".
        if (line.startsWith(QLatin1Char('.')) || line.startsWith(QLatin1Char('\'')))
            line.prepend(QLatin1String("\\&"));
    }
    return lines.join(QLatin1Char('\n'));
}

namespace {
// Opens a tagged paragraph whose tag is the bold line; the caller must append the body text,
// ending in a line break. An option without a value gets no trailing blank.
QString term(const QString& option, const QString& value)
{
    return QStringLiteral(".TP\n.B %1\n").arg(ManualPage::escaped(option + (value.isEmpty() ? QString() : QLatin1Char(' ') + value)));
}

QString options()
{
    QString text;
    for (const CommandRunner::GlobalOption& option : CommandRunner::globalOptions())
        text += term(option.name, option.value) + ManualPage::escaped(option.text) + QLatin1Char('\n');
    return text;
}

QString commands()
{
    QString text;
    for (const auto& [name, command] : CommandRegistry::commands()) {
        text += term(name, QString());
        // Trimmed because a summary may start with a blank meant for the help's columns, as that
        // of import-previous does, and roff breaks the line at a leading blank.
        text += ManualPage::escaped(command.summary.trimmed()) + QLatin1Char('\n');
        QString usage = command.usage().trimmed();
        // No-fill mode keeps the line breaks of the usage text, and the indent opened by .RS stays
        // open until the .RE below, so that the needs line falls under the same command.
        text += QStringLiteral(".RS\n.nf\n%1\n.fi\n").arg(ManualPage::escaped(usage));
        QStringList needs;
        if (command.needsDatabase())
            needs << QStringLiteral("usa o banco de dados");
        if (command.needsDrawing())
            needs << QStringLiteral("desenha páginas (sistema de fontes)");
        if (!needs.isEmpty())
            text += QStringLiteral(".PP\n(%1)\n").arg(ManualPage::escaped(needs.join(QStringLiteral("; "))));
        text += QStringLiteral(".RE\n");
    }
    return text;
}

QString exitStatuses()
{
    QString text;
    for (const ExitStatus::Meaning& meaning : ExitStatus::table())
        text += term(QString::number(meaning.code), QString()) + ManualPage::escaped(meaning.text) + QLatin1Char('\n');
    return text;
}
}

QString ManualPage::text(const QString& versionText)
{
    const QString version = QStringLiteral("qari-cli ") + versionText.trimmed();
    // The page header takes a single line, so only the first line of the version goes there; the
    // full text goes to the last section.
    const QString first = version.section(QLatin1Char('\n'), 0, 0);
    // One arg call with all five texts replaces the markers in a single pass, so a "%1" inside a
    // usage text is not filled in by mistake. The .br requests are put in after escaping,
    // otherwise their dots would be neutralized.
    return QStringLiteral(
               ".\\\" Gerada por qari-cli --manual-page a partir das declarações dos comandos; não edite.\n"
               ".TH QARI\\-CLI 1 \"\" \"%1\" \"Comandos do usuário\"\n"
               ".SH NOME\n"
               "qari\\-cli \\- linha de comando do programa do informante da pesquisa QARI\n"
               ".SH SINOPSE\n"
               ".B qari\\-cli\n"
               "[\\fB\\-\\-db\\-dir\\fR \\fIPASTA\\fR] \\fICOMANDO\\fR [\\fIARGUMENTOS\\fR]\n"
               ".br\n"
               ".B qari\\-cli\n"
               "\\fB\\-\\-help\\fR | \\fB\\-\\-version\\fR\n"
               ".SH DESCRIÇÃO\n"
               "Cadastra, verifica, exporta, copia e restaura os questionários das empresas guardados no banco de dados\n"
               "do programa, sem abrir a janela. Cada comando pode ser usado sozinho e em lote; os comandos em lote\n"
               "mostram o andamento somente quando a saída de erros é um terminal.\n"
               ".SH OPÇÕES\n"
               "%2"
               ".SH COMANDOS\n"
               "%3"
               ".SH AMBIENTE\n"
               ".TP\n"
               ".B QARI_DB_DIR\n"
               "pasta do banco de dados, quando \\fB\\-\\-db\\-dir\\fR não é dada.\n"
               ".TP\n"
               ".B QARI_DATA_DIR\n"
               "pasta dos dados de instalação com que um banco novo é criado.\n"
               ".SH ARQUIVOS\n"
               "A pasta do banco de dados é \\fIdb\\fR ao lado do programa, quando existe; senão\n"
               "\\fI~/.local/share/qari/db\\fR. Os dados de instalação ficam em \\fI/usr/share/qari/data\\fR.\n"
               ".SH \"CÓDIGOS DE SAÍDA\"\n"
               "Os mesmos para todos os comandos:\n"
               "%4"
               ".SH VERSÃO\n"
               "%5\n")
        .arg(escaped(first), options(), commands(), exitStatuses(), escaped(version).replace(QLatin1Char('\n'), QLatin1String("\n.br\n")));
}
