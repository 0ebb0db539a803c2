/*
 * Gathers small text helpers that keep no state between calls, so they can be used in any order.
 * Some build on others: FormataMoeda() relies on NumberFormat, IdentificaEstacao() joins the
 * address, computer and user look-ups, and NomeProprio() starts with TrocaApostrofo(). The user
 * and address look-ups return a fixed word rather than an error.
 */
#include "TextRoutines.h"

#include "NumberFormat.h"

#include <QSysInfo>

#include <utility>

#ifdef Q_OS_UNIX
#include <arpa/inet.h>
#include <netdb.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {
const QString kUnknown = QStringLiteral("Desconhecido");
}

namespace TextRoutines {
int CodigoDaPesquisa(const QString& acronym)
{
    static const std::pair<const char*, int> kSurveys[] = {
        {"VEQ", 1}, {"LORN", 2}, {"MIRT", 3}, {"DOSK", 4}, {"FENU", 5}, {"ZUB", 6}, {"QARI", 7},
    };
    const QString wanted = acronym.toUpper();
    for (const auto& [name, code] : kSurveys) {
        if (wanted == QLatin1String(name))
            return code;
    }
    return 0;
}

QString FormataCnpj(const QString& cnpj)
{
    // mid() past the end yields an empty text, so a short input still gets all the punctuation:
    // "12345" becomes "12.345./-".
    return cnpj.mid(0, 2) + QLatin1Char('.') + cnpj.mid(2, 3) + QLatin1Char('.') + cnpj.mid(5, 3) + QLatin1Char('/')
        + cnpj.mid(8, 4) + QLatin1Char('-') + cnpj.mid(12, 2);
}

bool SoDigitos(const QString& text)
{
    for (const QChar c : text) {
        // An explicit range, since QChar::isDigit() also accepts the digits of other scripts.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

QString ApenasDigitos(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            result.append(c);
    }
    return result;
}

QString FormataMoeda(double value)
{
    // The pattern has no negative section, so the minus goes before the currency sign: -5 gives
    // "-R$ 5,00".
    return NumberFormat::format(value, QStringLiteral("\"R$ \"##,###,##0.00"));
}

QString NomeComputador()
{
    return QSysInfo::machineHostName();
}

QString NomeUsuario()
{
    // The first variable that is set and not empty wins; the account database is consulted only
    // after all three fail.
    for (const char* variable : {"USERNAME", "USER", "LOGNAME"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return name;
    }
#ifdef Q_OS_UNIX
    if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_name && *entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
#endif
    return kUnknown;
}

QString EnderecoIP()
{
#ifdef Q_OS_UNIX
    // Resolved through the system's resolver, as the workstation itself sees its own name.
    char host[256] = {};
    // The buffer starts zeroed and its last byte is withheld, so the name is terminated even if it
    // gets cut.
    if (gethostname(host, sizeof host - 1) != 0)
        return kUnknown;
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found)
        return kUnknown;
    QString address = kUnknown;
    for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
        if (inet_ntop(AF_INET, &ipv4->sin_addr, text, sizeof text)) {
            address = QString::fromLatin1(text);
            break;
        }
    }
    // Must run after the loop, which reads the list; the address was already copied into a
    // QString.
    freeaddrinfo(found);
    return address;
#else
    return kUnknown;
#endif
}

QString IdentificaEstacao()
{
    // The three-argument arg() substitutes in one pass, so a "%1" or "%2" inside a name is not
    // replaced again.
    return QStringLiteral("%1 (%2) - %3").arg(EnderecoIP(), NomeComputador(), NomeUsuario());
}

QString TrocaApostrofo(const QString& text)
{
    QString result = text;
    return result.replace(QLatin1Char('\''), QChar(0x00B4));
}

QString NomeProprio(const QString& text)
{
    if (text.trimmed().isEmpty())
        return {};
    // Everything is lowered first, so only the letters raised in the loop end up as capitals.
    QString result = TrocaApostrofo(text).toLower();
    static const QString kWordStarts = QStringLiteral(" '(-.\u00B4");
    for (qsizetype i = 0; i < result.size(); ++i) {
        // QChar::toUpper() maps one character to one, so the length and the positions still to
        // visit do not change.
        if (i == 0 || kWordStarts.contains(result[i - 1]))
            result[i] = result[i].toUpper();
    }
    return result;
}
}
