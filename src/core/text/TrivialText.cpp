/*
 * Decides whether a free text is too poor to accept, trying the cheap tests first and opening the
 * list file last. The length and repeat tests look at the text as typed; only the list comparison
 * folds both sides with SimplificaTexto(). The list is read afresh at each check.
 */
#include "TrivialText.h"

#include "Windows1252.h"

#include <QFile>

QString SimplificaTexto(const QString& texto)
{
    static const QString de = QStringLiteral("ÀÁÂÃÄÅÆàáâãäåæÈÉÊËèéêëÌÍÎÏìíîïÒÓÔÕÖòóôõöÙÚÛÜùúûüÑñÇç");
    static const QString para = QStringLiteral("AAAAAAAAAAAAAAEEEEEEEEIIIIIIIIOOOOOOOOOOUUUUUUUUNNCC");
    QString r = texto;
    for (QChar& c : r) {
        const char16_t u = c.unicode();
        // The two strings pair up by position, so a letter added to one needs its plain form at
        // the same index in the other.
        const qsizetype i = de.indexOf(c);
        if (i >= 0)
            c = para.at(i);
        else if (u >= u'a' && u <= u'z')
            c = QChar(u - 32);
        else if (!((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || u == u'(' || u == u')' || u == u','
                   || u == u':'))
            c = QLatin1Char(' ');
    }
    return r;
}

namespace {
bool temTrincaNaoNumerica(const QString& texto)
{
    for (qsizetype i = 0; i + 2 < texto.size(); ++i) {
        const QChar c = texto.at(i);
        // Digits are exempt so that "1000" passes; three blanks in a row count as a repeat, and
        // "aAa" does not.
        if (texto.at(i + 1) == c && texto.at(i + 2) == c && !(c.unicode() >= u'0' && c.unicode() <= u'9'))
            return true;
    }
    return false;
}

bool constaDaLista(const QString& texto, const QString& arquivoLista)
{
    if (arquivoLista.isEmpty())
        return false;
    QFile file(arquivoLista);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString alvo = SimplificaTexto(texto.trimmed());
    while (!file.atEnd()) {
        QByteArray linha = file.readLine();
        // Line endings go before folding, which would turn them into blanks and spoil the
        // comparison.
        while (linha.endsWith('\n') || linha.endsWith('\r'))
            linha.chop(1);
        // Lines hold at most 255 characters.
        if (SimplificaTexto(Windows1252::decode(linha).left(255)) == alvo)
            return true;
    }
    return false;
}
}

bool JustificativaTrivial(const QString& texto, const QString& arquivoLista)
{
    if (texto.size() < 4)
        return true;
    if (temTrincaNaoNumerica(texto))
        return true;
    return constaDaLista(texto, arquivoLista);
}
