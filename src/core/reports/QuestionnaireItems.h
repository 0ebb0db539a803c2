#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The questionnaire's printed wording: the parts, chapters, groups and numbered items with their
// captions and columns, in the order of the paper form and with the same texts as the chapter windows.
struct FormLine {
    enum class Kind { Group, SubHeading, Note, Values, Item };
    Kind kind = Kind::Item;
    QString number;
    QString text;
    QString column;
    bool total = false;   // computed by the program from other items
};
using FormSection = QList<FormLine>;

// The wording comes from the questionnaire dictionary: the sections are its sections, by name.
namespace QuestionnaireItems {
// The printed lines of a section of the form (its heading, grid columns and choices are drawn apart).
FormSection section(const QString& name);
// The printed heading of a section; empty when it has none.
QString heading(const QString& section);

// Parts
QString parteI();
QString parteII();
QString parteIII();
QString parteV();

// Chapter titles
QString capituloA();
QString capituloB();
QString capituloC();
QString capituloD();
QString capituloE();
QString capituloG();
QString capituloH();
QString capituloI();

// Chapter A: staff at 31 December (numbers 01-04), salaries (05-08) and the monthly staff (09-20).
FormSection pessoal();
FormSection salarios();
QStringList meses();   // "Janeiro" … "Dezembro"
QString grupoMensal();

// Revenue
QString perguntaSimples();   // the VB320 question
QStringList opcoesSimples(); // "319 - Sim", "320 - Não"
FormSection b1();
FormSection b2();
FormSection b3();
// Costs and result
FormSection c1();
FormSection c2();
FormSection c2a();
FormSection c3a();           // items 53 to 65
QString notaDescricoes65();
FormSection c3b();           // items 66 and 67
FormSection d();
// Assets and outsourcing
struct AssetCell {
    QString number;
    QString column;          // empty: no item in this column
};
struct AssetRow {
    QString caption;
    AssetCell cells[3];
};
QStringList colunasE1();
QList<AssetRow> e1();
FormSection e2();
FormSection e3();
FormSection f();
// Activity
FormSection g();
FormSection h();
// Regional distribution: the 27 units by region, unit k holding items 211 + k, 238 + k, 265 + k, 292 + k.
struct Region {
    QString name;
    QStringList units;
};
QList<Region> regioes();
QStringList colunasRegionais();   // the three percentage columns (the first carries the year)
QStringList somasRegionais();     // the comparison under each sum
QString unidadePessoas();
QString unidadePercentual();

// Registration data
QStringList opcoesSituacao();
QStringList opcoesMudancas();
QStringList opcoesOutrasFormas();
QStringList opcoesConsorcio();
}
