#pragma once

#include "ChapterFlags.h"
#include "ReportComposite.h"
#include "ReportDocument.h"

#include <QString>

#include <memory>
#include <vector>

class TDmquestionario;
class Trpt00;

// The printed questionnaire of one company (or a blank one, with an empty root): opens the data
// module's print queries that the chapter flags call for, creates the page reports they call for,
// bound to those queries, and joins them in the questionnaire's order into `QRCompositeQuest`.
class QuestionnairePrint {
public:
    QuestionnairePrint(TDmquestionario& dm, const QString& empresa);
    ~QuestionnairePrint();

    // The title-band texts of every page; by default the program's title and the company's CNPJ and name.
    void setNomePesq(const QString& text) { m_nomePesq = text; }
    void setTextoEmpresa(const QString& text) { m_textoEmpresa = text; }
    QString textoEmpresa() const { return m_textoEmpresa; }

    // Opens the print queries of the flags, each closed first and given its statement (DbError).
    void AbreConsultas(const ChapterFlags& flags);
    // Creates the page reports of the flags in the composite's order (the previous ones are freed).
    void CriaRelatorios(const ChapterFlags& flags);
    void LiberaRelatorios();
    // Lays the composite out: the reports in order, a failing one left out after its error box.
    ReportDocument documento() const { return QRCompositeQuest.documento(); }

    // All three steps: the document of the chosen chapters. DbError when a query cannot be opened.
    ReportDocument imprime(const ChapterFlags& flags);

    ReportComposite QRCompositeQuest;

    // The company as the title band shows it: "11.222.333/0001-81 - RAZÃO", the root alone when the
    // company is not found, nothing for a blank questionnaire.
    static QString descreveEmpresa(TDmquestionario& dm, const QString& empresa);

private:
    Trpt00* adiciona(std::unique_ptr<Trpt00> report, class Dataset* data);

    TDmquestionario& m_dm;
    QString m_empresa;
    QString m_nomePesq;
    QString m_textoEmpresa;
    std::vector<std::unique_ptr<Trpt00>> m_reports;
};
