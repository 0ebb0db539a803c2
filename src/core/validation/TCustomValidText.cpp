#include "TCustomValidText.h"

#include "text/Windows1252.h"

#include <QFile>

#include <stdexcept>

namespace {
bool ehLetraOuDigito(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

QString minusculasAZ(const QString& texto)
{
    QString r = texto;
    for (QChar& c : r) {
        if (c.unicode() >= u'A' && c.unicode() <= u'Z')
            c = QChar(c.unicode() + 32);
    }
    return r;
}

void reduzBrancos(QString& texto)
{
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
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList linhas = texto.split(QLatin1Char('\n'));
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
    m_padroes.clear();
    for (int i = 0; i < m_linhas.size(); ++i) {
        if (linhaIgnorada(m_linhas.at(i)))
            continue;
        m_parser.setTexto(RemoveAcentos(m_linhas.at(i)));
        Padrao padrao;
        padrao.textoPadrao = m_parser.Campo(0);
        padrao.campo1 = m_parser.Campo(1);
        padrao.campo2 = m_parser.Campo(2);
        padrao.expressao = QRegularExpression(PadraoParaExpressao(padrao.textoPadrao), m_expressao.patternOptions());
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
    static const QString de = QStringLiteral("ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÒÓÔÕÖÙÚÛÜàáâãäåçèéêëìíîïòóôõöùúûü");
    static const QString para = QStringLiteral("AAAAAACEEEEIIIIOOOOOUUUUaaaaaaceeeeiiiiooooouuuu");
    QString r = texto;
    for (QChar& c : r) {
        const qsizetype i = de.indexOf(c);
        if (i >= 0)
            c = para.at(i);
    }
    return r;
}

QString TCustomValidText::Normaliza(const QString& descricao)
{
    QString texto = minusculasAZ(QLatin1Char(' ') + RemoveAcentos(descricao) + QLatin1Char(' '));
    for (const QString& palavra : PalavrasVazias()) {
        const QString alvo = QLatin1Char(' ') + palavra + QLatin1Char(' ');
        while (texto.contains(alvo))
            texto.replace(alvo, QStringLiteral(" "));
    }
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
    texto.replace(QLatin1Char('*'), QStringLiteral("&ast;"));
    texto.replace(QLatin1Char('\''), QStringLiteral("&ast;"));
    texto.replace(QStringLiteral("&ast;"), QStringLiteral("[\\w]*"));
    // Every run of blanks is one separator: a doubled blank would otherwise ask for an empty word.
    reduzBrancos(texto);
    QStringList palavras;
    for (const QString& palavra : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        palavras.append(QStringLiteral("\\b") + palavra + QStringLiteral("\\b"));
    return palavras.join(QLatin1Char(' '));
}

bool TCustomValidText::Pesquisa(const QString& descricao)
{
    m_linha = 0;
    m_achou = false;
    m_posicao = -1;
    m_texto = Normaliza(descricao);
    for (const auto& [linha, padrao] : m_padroes) {
        m_linha = linha;
        m_padrao = padrao.textoPadrao;
        // An empty pattern names no word: it must not catch every description.
        if (padrao.expressao.pattern().isEmpty() || !padrao.expressao.isValid())
            continue;
        const QRegularExpressionMatch match = padrao.expressao.match(m_texto);
        if (!match.hasMatch())
            continue;
        if (!m_aceitaQualquer) {
            QString resto = m_texto;
            resto.remove(match.capturedStart(), match.capturedLength());
            if (!resto.trimmed().isEmpty())
                continue;
        }
        m_achou = true;
        m_posicao = static_cast<int>(match.capturedStart());
        m_expressao = padrao.expressao;
        m_campo1 = padrao.campo1;
        m_campo2 = padrao.campo2;
        Registra(m_campo1, m_campo2);
        return true;
    }
    return false;
}

void TCustomValidText::Registra(const QString&, const QString&)
{
}
