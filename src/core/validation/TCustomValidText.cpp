/*
 * Finds the first pattern in a list of lines that matches a free-text description. Loading lines
 * compiles each usable one into a regular expression with two accompanying fields and, where its
 * characters allow, a list of plain word pieces for quick rejection. Pesquisa reduces the
 * description to plain lower-case words, tries the patterns in line order, leaves the outcome in
 * the members and passes the two fields to Registra. Outcomes are remembered by description and
 * point into the compiled patterns, so loading new lines discards them.
 */
#include "TCustomValidText.h"

#include "text/Windows1252.h"

#include <QFile>

#include <array>
#include <stdexcept>

namespace {
// Only unaccented letters and digits count, so accents have to be folded before this test or the
// letters carrying them would be blanked.
bool ehLetraOuDigito(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

QString minusculasAZ(const QString& texto)
{
    QString r = texto;
    for (QChar& c : r) {
        // Capital and small letters lie 32 apart: A is 65, a is 97. Other characters stay as they
        // are.
        if (c.unicode() >= u'A' && c.unicode() <= u'Z')
            c = QChar(c.unicode() + 32);
    }
    return r;
}

void reduzBrancos(QString& texto)
{
    // One pass only halves a long run, four blanks becoming two, so it repeats until no pair is
    // left.
    while (texto.contains(QStringLiteral("  ")))
        texto.replace(QStringLiteral("  "), QStringLiteral(" "));
}

bool linhaIgnorada(const QString& linha)
{
    const QString t = linha.trimmed();
    return t.isEmpty() || t.startsWith(QStringLiteral("//"));
}
}

TCustomValidText::TCustomValidText()
    : m_parser(QLatin1Char(';'))
{
    // Patterns keep the case of their line while the searched text is lower case, so matching has
    // to ignore case.
    m_expressao.setPatternOptions(QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption
                                  | QRegularExpression::DotMatchesEverythingOption);
}

TCustomValidText::~TCustomValidText() = default;

void TCustomValidText::CarregaArquivo(const QString& caminho)
{
    QFile file(caminho);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                                     .arg(caminho, file.errorString()).toStdString());
    QString texto = Windows1252::decode(file.readAll());
    // The pair goes first: replacing the lone carriage return before it would turn each CRLF into
    // two line ends and shift the line numbers a search reports.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList linhas = texto.split(QLatin1Char('\n'));
    // A file that ends with a line break would otherwise gain an empty line at its end.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    setLinhas(linhas);
}

void TCustomValidText::setLinhas(const QStringList& linhas)
{
    m_linhas = linhas;
    preparaPadroes();
}

void TCustomValidText::preparaPadroes()
{
    // Remembered outcomes hold positions in m_padroes, so both are emptied together; an old
    // position could otherwise name a different pattern.
    m_pesquisas.clear();
    m_padroes.clear();
    for (int i = 0; i < m_linhas.size(); ++i) {
        if (linhaIgnorada(m_linhas.at(i)))
            continue;
        // Accents are folded because the searched text has none: a pattern written "pó" has to
        // meet "po".
        m_parser.setTexto(RemoveAcentos(m_linhas.at(i)));
        Padrao padrao;
        padrao.textoPadrao = m_parser.Campo(0);
        padrao.campo1 = m_parser.Campo(1);
        padrao.campo2 = m_parser.Campo(2);
        padrao.expressao = QRegularExpression(PadraoParaExpressao(padrao.textoPadrao), m_expressao.patternOptions());
        // Quick rejection is allowed only if the pattern has nothing but letters, digits, blanks
        // and the two wildcard signs. Other characters may be expression syntax: "leite|queijo"
        // matches a text that holds just one of the words.
        padrao.filtravel = true;
        for (QChar c : padrao.textoPadrao) {
            const bool simples = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char(' ') || c == QLatin1Char('*')
                || c == QLatin1Char('\'');
            padrao.filtravel = padrao.filtravel && simples;
        }
        if (padrao.filtravel) {
            // "Leit* po" gives the pieces "leit" and "po", both of which a matching text must
            // contain.
            QString palavras = minusculasAZ(padrao.textoPadrao);
            palavras.replace(QLatin1Char('*'), QLatin1Char(' '));
            palavras.replace(QLatin1Char('\''), QLatin1Char(' '));
            padrao.pedacos = palavras.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        }
        m_padroes.emplace_back(i, std::move(padrao));
    }
}

const QStringList& TCustomValidText::PalavrasVazias()
{
    static const QStringList palavras = {
        QStringLiteral("a"), QStringLiteral("e"), QStringLiteral("o"), QStringLiteral("c"), QStringLiteral("c/"),
        QStringLiteral("p"), QStringLiteral("p/"), QStringLiteral("ao"), QStringLiteral("os"), QStringLiteral("ou"),
        QStringLiteral("aos"), QStringLiteral("as"), QStringLiteral("na"), QStringLiteral("no"), QStringLiteral("da"),
        QStringLiteral("exclusive"), QStringLiteral("inclusive"), QStringLiteral("do"), QStringLiteral("das"),
        QStringLiteral("dos"), QStringLiteral("como"), QStringLiteral("em"), QStringLiteral("se"), QStringLiteral("sem"),
        QStringLiteral("por"), QStringLiteral("para"), QStringLiteral("etc"), QStringLiteral("que"),
        QStringLiteral("quando"), QStringLiteral("nao")};
    return palavras;
}

QString TCustomValidText::RemoveAcentos(const QString& texto)
{
    // Every accented letter lies in U+00C0..U+00FC: a table of that range replaces a search per character.
    static const std::array<char16_t, 0x100> tabela = [] {
        const QString de = QStringLiteral("ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÒÓÔÕÖÙÚÛÜàáâãäåçèéêëìíîïòóôõöùúûü");
        const QString para = QStringLiteral("AAAAAACEEEEIIIIOOOOOUUUUaaaaaaceeeeiiiiooooouuuu");
        std::array<char16_t, 0x100> t{};
        // Starting from the identity leaves every character without a replacement unchanged.
        for (int c = 0; c < 0x100; ++c)
            t[static_cast<size_t>(c)] = static_cast<char16_t>(c);
        for (qsizetype i = de.size() - 1; i >= 0; --i)   // the first of repeated letters wins, as a search finds it
            t[de.at(i).unicode()] = para.at(i).unicode();
        return t;
    }();
    QString r = texto;
    for (QChar& c : r) {
        // Characters from U+0100 up lie outside the table and pass through; the replacement is one
        // for one, so the length stays the same.
        if (c.unicode() < 0x100 && tabela[c.unicode()] != c.unicode())
            c = QChar(tabela[c.unicode()]);
    }
    return r;
}

QString TCustomValidText::Normaliza(const QString& descricao)
{
    static const QStringList alvos = [] {
        QStringList r;
        for (const QString& palavra : PalavrasVazias())
            r.append(QLatin1Char(' ') + palavra + QLatin1Char(' '));
        return r;
    }();
    // The added blanks let a stop word at either end match its " word " target. Accents and case
    // go first because the targets are plain lower case, "nao" for example. "Leite em Pó, c/
    // açúcar" ends as "leite po acucar".
    QString texto = minusculasAZ(QLatin1Char(' ') + RemoveAcentos(descricao) + QLatin1Char(' '));
    for (const QString& alvo : alvos) {
        // Neighbouring stop words share a blank, so one pass can miss the second: " a a " becomes
        // " a " and only then " ".
        while (texto.contains(alvo))
            texto.replace(alvo, QStringLiteral(" "));
    }
    // Takes off the two padding blanks; a description made only of stop words comes out empty.
    texto = texto.mid(1, texto.size() - 2);
    for (QChar& c : texto) {
        if (!ehLetraOuDigito(c))
            c = QLatin1Char(' ');
    }
    reduzBrancos(texto);
    return texto.trimmed();
}

QString TCustomValidText::PadraoParaExpressao(const QString& padrao)
{
    QString texto = padrao;
    // Both wildcard signs go through one marker, so the star inside the inserted [\w]* is not
    // itself taken for a wildcard.
    texto.replace(QLatin1Char('*'), QStringLiteral("&ast;"));
    texto.replace(QLatin1Char('\''), QStringLiteral("&ast;"));
    texto.replace(QStringLiteral("&ast;"), QStringLiteral("[\\w]*"));
    // Every run of blanks is one separator: a doubled blank would otherwise ask for an empty word.
    reduzBrancos(texto);
    QStringList palavras;
    // "leit* po" becomes \bleit[\w]*\b \bpo\b: whole words, next to each other and in this order.
    // It matches "leite po" but not "leite desnatado po".
    for (const QString& palavra : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        palavras.append(QStringLiteral("\\b") + palavra + QStringLiteral("\\b"));
    return palavras.join(QLatin1Char(' '));
}

bool TCustomValidText::Pesquisa(const QString& descricao)
{
    // The outcome depends on the description and the patterns alone: a description seen before (the
    // same products are described again at every check) takes the earlier outcome.
    if (const auto lido = m_pesquisas.constFind(descricao); lido != m_pesquisas.constEnd()) {
        // Puts back the members a fresh search would have set and calls Registra again, so the
        // caller sees no difference. On a miss m_campo1 and m_campo2 keep the values of an earlier
        // match, so read them only after true.
        const Pesquisado& p = *lido;
        m_texto = p.texto;
        m_linha = p.linha;
        m_padrao = p.padrao;
        m_achou = p.indice >= 0;
        m_posicao = p.posicao;
        if (!m_achou)
            return false;
        const Padrao& padrao = m_padroes[static_cast<size_t>(p.indice)].second;
        m_expressao = padrao.expressao;
        m_campo1 = padrao.campo1;
        m_campo2 = padrao.campo2;
        Registra(m_campo1, m_campo2);
        return true;
    }
    const bool achou = pesquisa(descricao);
    // The store is emptied whole once it reaches its limit, before the insert, which bounds its
    // size without tracking age.
    if (m_pesquisas.size() >= kPesquisasLembradas)
        m_pesquisas.clear();
    // Position -1 marks a miss; otherwise it is the place in m_padroes, not the line number.
    m_pesquisas.insert(descricao, Pesquisado{m_texto, m_linha, m_padrao, m_achou ? m_indice : -1, m_posicao});
    return achou;
}

bool TCustomValidText::pesquisa(const QString& descricao)
{
    m_linha = 0;
    m_achou = false;
    m_posicao = -1;
    m_indice = -1;
    m_texto = Normaliza(descricao);
    for (const auto& [linha, padrao] : m_padroes) {
        // Counted before any continue, so it stays equal to the pattern's place in m_padroes.
        ++m_indice;
        m_linha = linha;
        m_padrao = padrao.textoPadrao;
        // The normalised text holds only a-z, 0-9 and blanks, so a word of the pattern that it does not
        // contain rules the pattern out (the expression's wildcards and word boundaries only narrow it).
        if (padrao.filtravel) {
            bool possivel = true;
            for (const QString& pedaco : padrao.pedacos)
                possivel = possivel && m_texto.contains(pedaco);
            if (!possivel)
                continue;
        }
        // An empty pattern names no word: it must not catch every description.
        if (padrao.expressao.pattern().isEmpty() || !padrao.expressao.isValid())
            continue;
        const QRegularExpressionMatch match = padrao.expressao.match(m_texto);
        if (!match.hasMatch())
            continue;
        // Unless extra words are accepted, the match must cover the whole text: "leite" against
        // "leite po" leaves "po", so the search moves on to the next pattern.
        if (!m_aceitaQualquer) {
            QString resto = m_texto;
            resto.remove(match.capturedStart(), match.capturedLength());
            if (!resto.trimmed().isEmpty())
                continue;
        }
        // The first match ends the search, so when several lines fit, their order decides which
        // one wins.
        m_achou = true;
        // Counted in the normalised text, not in the description as it was given.
        m_posicao = static_cast<int>(match.capturedStart());
        m_expressao = padrao.expressao;
        m_campo1 = padrao.campo1;
        m_campo2 = padrao.campo2;
        Registra(m_campo1, m_campo2);
        return true;
    }
    return false;
}

// Does nothing here; it is called with the two fields after every match, fresh or remembered.
void TCustomValidText::Registra(const QString&, const QString&)
{
}
