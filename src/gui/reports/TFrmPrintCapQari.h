#pragma once

#include "TFrmPrintCapPai.h"
#include "reports/ChapterFlags.h"

#include <QHash>
#include <QString>

class Interaction;
class QCheckBox;
class TDmquestionario;

// The chapter selection of the questionnaire: the check boxes of the chapters grouped by part, the
// chapter flags they give and, on "OK", the printed questionnaire of those chapters shown in the print
// preview once per copy (blank when the company root is empty); the preview offers the PDF file when
// the workstation has no printer. Given 0 copies, the document is saved as a PDF file at once.
class TFrmPrintCapQari : public TFrmPrintCapPai {
    Q_OBJECT
public:
    // `copias` from the print dialog (the set-up's copies without a printer); 0 saves a PDF file at once.
    TFrmPrintCapQari(QWidget* owner, int copias, const QString& empresa, TDmquestionario* dm, Interaction* ui = nullptr);
    ~TFrmPrintCapQari() override;

    int Copias() const { return m_copias; }
    QString Empresa() const { return m_empresa; }
    bool SalvaEmPdf() const { return m_copias <= 0; }
    // The flags of the boxes ticked now.
    ChapterFlags Flags() const;
    // The check box of a chapter code ("02", "B", "Just").
    QCheckBox* caixa(const QString& codigo) const;
    // How many previews were shown by the last "OK".
    int previasMostradas() const { return m_previas; }

    QCheckBox *cBox02, *cBox03, *cBox03a, *cBox04;
    QCheckBox *cBoxA, *cBoxB, *cBoxB1, *cBoxB2, *cBoxB3, *cBoxC, *cBoxC1, *cBoxC2, *cBoxC2A, *cBoxC3, *cBoxD;
    QCheckBox *cBoxE, *cBoxE1, *cBoxE2, *cBoxE3, *cBoxF;
    QCheckBox *cBoxG, *cBoxH, *cBoxI, *cBoxIV, *cBoxObs, *cBoxId, *cBoxJust;

protected:
    void Aceita() override;

private:
    QCheckBox* capitulo(QWidget* group, const QString& name, const QString& caption, const QString& code);
    Interaction* ui() const;
    bool salvaPdf(const ChapterFlags& flags);

    int m_copias;
    QString m_empresa;
    TDmquestionario* m_dm;
    Interaction* m_ui;
    QHash<QString, QCheckBox*> m_caixas;   // by chapter code, upper case
    int m_previas = 0;
};
