/*
 * Builds the texts of error entries: codes, captions, message suffixes and titles filled with
 * values. LegendaErro places the code from FormataCodigo right after a leading space and
 * CodigoDaLegenda cuts it out by position, so the two must change together.
 */
#include "ErrorCaption.h"

#include <array>

QString FormataCodigo(int codigo)
{
    // Every report formats its code: the codes in use are written once and shared.
    static const std::array<QString, 1000> codigos = [] {
        std::array<QString, 1000> textos;
        for (int i = 0; i < 1000; ++i)
            textos[static_cast<size_t>(i)] = QString::asprintf("%.3d", i);
        return textos;
    }();
    // Codes outside the table are formatted on the spot: 1000 gives "1000" and -7 gives "-007".
    if (codigo >= 0 && codigo < 1000)
        return codigos[static_cast<size_t>(codigo)];
    return QString::asprintf("%.3d", codigo);
}

QString LegendaErro(int codigo, const QString& textoEntrada)
{
    // Written into one buffer: every entry reported makes its caption.
    const QString codigoTexto = FormataCodigo(codigo);
    QString legenda;
    // The 4 extra characters are the leading space, the ": " and the final dot.
    legenda.reserve(codigoTexto.size() + textoEntrada.size() + 4);
    legenda.append(QLatin1Char(' ')).append(codigoTexto).append(QLatin1StringView(": ")).append(textoEntrada).append(QLatin1Char('.'));
    return legenda;
}

QString CodigoDaLegenda(const QString& legenda)
{
    // " 007: texto." gives "007". A code of four digits would lose its last one here.
    return legenda.mid(1, 3);
}

QString TextoConfirme(const QString& texto)
{
    return texto + QStringLiteral(". Confirme ou Retifique");
}

QString TextoJustifique(const QString& texto)
{
    return texto + QStringLiteral(". Favor retificar ou justificar");
}

QString TextoSeZero(const QString& texto)
{
    return texto + QStringLiteral(". Campo deve ser diferente de ZERO");
}

QString TextoTamanho(const QString& texto, const QString& comparacao, int limite)
{
    return texto + QStringLiteral(". Campo ") + comparacao + QStringLiteral(" que ") + QString::number(limite)
        + QStringLiteral(" caracteres");
}

QString NenhumErroEncontrado()
{
    return QStringLiteral("Nenhum Erro Encontrado!");
}

// Goes through the title once and never scans the inserted values, so a "%" inside a value stays
// as it is. "Soma %s de 100%%" with "98" becomes "Soma 98 de 100%".
QString PreencheTitulo(const QString& titulo, const QStringList& valores)
{
    QString texto;
    texto.reserve(titulo.size() + 32);
    qsizetype proximo = 0;
    for (qsizetype i = 0; i < titulo.size(); ++i) {
        const qsizetype marca = titulo.indexOf(QLatin1Char('%'), i);
        if (marca != i) {
            // The run of plain text up to the next placeholder (or the end) goes in at once.
            const qsizetype fim = marca < 0 ? titulo.size() : marca;
            texto.append(QStringView(titulo).mid(i, fim - i));
            // The loop's own increment then lands exactly on the placeholder, or on the end of the
            // title.
            i = fim - 1;
            continue;
        }
        const QChar c = titulo.at(i);
        if (i + 1 >= titulo.size())
            break;
        const QChar seguinte = titulo.at(i + 1);
        if (seguinte == QLatin1Char('%')) {
            texto.append(QLatin1Char('%'));
            ++i;
        } else if (seguinte == QLatin1Char('s') || seguinte == QLatin1Char('S')) {
            // A placeholder without a value becomes empty text, and values left over are ignored.
            texto.append(proximo < valores.size() ? valores.at(proximo) : QString());
            ++proximo;
            ++i;
        } else {
            // Only the "%" is written here; the character after it is taken by the next pass, so
            // "%d" comes out unchanged.
            texto.append(c);
        }
    }
    return texto;
}
