#pragma once

#include "TCustomValidText.h"

#include <QList>
#include <QString>

#include <memory>

// The description matcher the rules use: every successful search is recorded in the match list under
// the current tag (the rule code), so that the detail window can list, for every description that
// matched, the product text and the code text of the pattern that caught it.
class THelpCatch : public TCustomValidText {
public:
    struct Achado {
        QString produto;   // field 1 of the matching line
        QString codigo;    // field 2
        int tag = 0;
        QString texto() const { return produto + QLatin1Char(';') + codigo; }
    };

    THelpCatch();

    // Loads a pattern file and accepts any match, as the program's two matchers do.
    static std::unique_ptr<THelpCatch> DoArquivo(const QString& caminho);

    int TagCorrente() const { return m_tag; }
    void setTagCorrente(int tag) { m_tag = tag; }

    // Makes the tag current and removes its entries from the match list.
    void LimpaMarca(int tag);
    // Entries carrying the current tag.
    int Quantidade() const;
    // Field 1 / field 2 of the i-th entry (from 0) carrying the current tag. Throw std::out_of_range
    // "parametro fora de faixa" when i is negative or not below the size of the whole list, and
    // std::runtime_error "Valor inexistente" when fewer than i + 1 entries carry the tag.
    QString Produto(int i) const;
    QString CodigoProduto(int i) const;

    const QList<Achado>& Achados() const { return m_achados; }

protected:
    void Registra(const QString& campo1, const QString& campo2) override;

private:
    const Achado& achado(int i) const;

    QList<Achado> m_achados;
    int m_tag = 0;
};
