#pragma once

#include "TParseStr.h"

#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

// A matcher of free-text descriptions against a list of word patterns, one pattern line per text line
// ("pattern;product text;code text"). A description is normalised (accents, stop words, punctuation)
// and searched with each pattern turned into a regular expression; the first matching line wins.
class TCustomValidText {
public:
    TCustomValidText();
    virtual ~TCustomValidText();

    // Reads a pattern file (Windows-1252, one line per pattern); throws std::runtime_error when the file
    // cannot be read.
    void CarregaArquivo(const QString& caminho);
    void setLinhas(const QStringList& linhas);
    const QStringList& Linhas() const { return m_linhas; }
    QString Versao() const { return m_versao; }

    bool AceitaQualquer() const { return m_aceitaQualquer; }
    void setAceitaQualquer(bool aceita)
    {
        if (aceita != m_aceitaQualquer)
            m_pesquisas.clear();
        m_aceitaQualquer = aceita;
    }

    // True when a pattern line matches the description; the match is recorded (Registra).
    bool Pesquisa(const QString& descricao);

    // The state of the last search.
    QString TextoNormalizado() const { return m_texto; }
    QString PadraoCorrente() const { return m_padrao; }
    QString Campo1() const { return m_campo1; }
    QString Campo2() const { return m_campo2; }
    int PosicaoAchado() const { return m_posicao; }
    bool Achou() const { return m_achou; }
    int LinhaCorrente() const { return m_linha; }

    static QString RemoveAcentos(const QString& texto);
    static QString Normaliza(const QString& descricao);
    static QString PadraoParaExpressao(const QString& padrao);
    static const QStringList& PalavrasVazias();

protected:
    // Called once for a successful search with fields 1 and 2 of the matching line.
    virtual void Registra(const QString& campo1, const QString& campo2);

private:
    struct Padrao {
        QString campo1;
        QString campo2;
        QRegularExpression expressao;
        QString textoPadrao;
        // The words of a pattern made only of letters, digits, blanks and wildcards, in lower case: a
        // text that lacks one of them cannot match, so the expression need not run.
        QStringList pedacos;
        bool filtravel = false;
    };
    void preparaPadroes();
    bool pesquisa(const QString& descricao);

    // The state a search leaves, by description (index into m_padroes of the match, -1 for none).
    struct Pesquisado {
        QString texto;
        int linha = 0;
        QString padrao;
        int indice = -1;
        int posicao = -1;
    };
    static constexpr qsizetype kPesquisasLembradas = 4096;
    QHash<QString, Pesquisado> m_pesquisas;
    int m_indice = -1;

    TParseStr m_parser;
    QStringList m_linhas;
    QString m_versao = QStringLiteral("1.3");
    QString m_texto;
    QString m_padrao;
    QString m_campo1;
    QString m_campo2;
    int m_posicao = -1;
    bool m_achou = false;
    bool m_aceitaQualquer = false;
    QRegularExpression m_expressao;
    int m_linha = 0;
    // Lines that are not skipped, compiled once: the file is read once and searched many times.
    std::vector<std::pair<int, Padrao>> m_padroes;
};
