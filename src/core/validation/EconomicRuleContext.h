#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>

class Dataset;
class TCriticaQARI;

// What the economic rules read: the company's economic, activity and registration rows, the figures
// several rules share (monthly staff, gross revenue, estimated result), and the texts they build
// (money values, titles filled with values, focus references).
class EconomicRuleContext {
public:
    EconomicRuleContext(TCriticaQARI& critica, Dataset& eco, Dataset& atv, Dataset& cad);

    TCriticaQARI& critica;
    Dataset& Eco;
    Dataset& Atv;
    Dataset& Cad;

    // A numeric field of the economic row (empty reads as 0), its text, and the same for the activity row.
    double eco(const char* campo) const;
    QString ecoTexto(const char* campo) const;
    double atv(const char* campo) const;
    // Sum of economic fields, in the order given.
    double soma(std::initializer_list<const char*> campos) const;

    // The twelve months VA009 to VA020: their sum, how many are not zero, and the average monthly staff
    // (sum over filled months, 0 when none is filled). Read once when the context is made.
    double somaMensal() const { return m_somaMensal; }
    int mesesInformados() const { return m_meses; }
    double mediaMensal() const { return m_media; }

    // Gross revenue: VB022 + VB022A + VB023 ... VB027.
    double receitaBruta() const;
    // Net revenue and other revenues, minus labour costs, costs of works, of developments and other costs.
    double resultadoEstimado() const;
    // The company is in operation (registration situation "01").
    bool emOperacao() const;

    QString titulo(int codigo) const;

    // "R$ 1.234,56".
    static QString dinheiro(double valor);
    // A title with its "%s" / "%S" placeholders filled in order; "%%" becomes "%" and a lone "%" at the
    // very end is dropped, as the program's format routine does.
    static QString formata(const QString& titulo, const QStringList& valores);
    // Focus references: the chapter code prefixed to each field ("db0B1" + "VB022").
    static QStringList focos(const char* capitulo, std::initializer_list<const char*> campos);
    // References of a run of three-digit items of one letter: focos("db0C1", "VC", 40, 45).
    static QStringList faixa(const char* capitulo, const char* prefixo, int primeiro, int ultimo);

private:
    double m_somaMensal = 0;
    int m_meses = 0;
    double m_media = 0;
};
