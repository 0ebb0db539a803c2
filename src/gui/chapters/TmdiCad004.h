#pragma once

#include "ChapterServices.h"
#include "ChapterWindow.h"

class TDmquestionario;
class QLineEdit;
class QWidget;
class TDBCheckBox;
class TDBComboBox;
class TDBEdit;
class TDBRadioGroup;

// "04 - DADOS CADASTRAIS COMPLEMENTARES": situation at the year's end, structural changes, other links
// between companies, linked CNPJs and the consortium.
class TmdiCad004 : public ChapterWindow {
    Q_OBJECT
public:
    explicit TmdiCad004(const ChapterServices& services, QWidget* parent = nullptr);
    ~TmdiCad004() override;

    void FormClose() override;

    TDBRadioGroup* db004SITCAD;
    TDBComboBox* db004MESOCOR;
    TDBEdit* db004ANOCOR;
    TDBRadioGroup* db004MUDEST;
    TDBRadioGroup* db004OUTFORMASLIG;
    QLineEdit* db004medCnpjLig1;
    QLineEdit* db004medCnpjLig2;
    QLineEdit* db004medCnpjLig3;
    TDBRadioGroup* db004rgConsorcio;
    QWidget* panConsorcio;
    QLineEdit* db004CnpjCons;
    TDBEdit* db004RAZAOCons;
    TDBEdit* db004PercCons;
    TDBCheckBox* db004REC_INTERNET;
    TDBCheckBox* db004REC_EMAIL;
    TDBCheckBox* db004REC_CDROM;
    TDBCheckBox* db004REC_DISQUETE;

    void db004rgConsorcioClick();
    // True (after the warning) when the percentage is refused.
    bool db004PercConsExit();
    // The digits of the four masked CNPJ fields into their columns.
    void gravaCnpjs();

    static QString msgPercentual() { return QStringLiteral("Valor percentual inválido"); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TDmquestionario* dm() const { return m_services.dataModule; }
    QLineEdit* cnpjField(const QString& name, const QString& column);
    void applyConsortiumPanel();

    QList<QPair<QLineEdit*, QString>> m_cnpjFields;
    bool m_inExit = false;
    ChapterServices m_services;
};
