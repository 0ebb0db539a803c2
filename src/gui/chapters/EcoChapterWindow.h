#pragma once

#include "ChapterServices.h"
#include "ChapterWindow.h"

#include <QString>

class Dataset;
struct QuestionnaireItem;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QVBoxLayout;
class TDBEdit;

// What the chapter windows of the economic, activity, regional and informant chapters share: the
// chapter and title lines on a light blue main panel, framed groups of numbered items, and fields named
// by the chapter's prefix and their column so that the error list can find them.
class EcoChapterWindow : public ChapterWindow {
    Q_OBJECT
public:
    // The kinds of item field: their input rule and their most characters.
    enum class Kind {
        Money,        // 12 digits
        Count,        // head counts, 5 digits
        Percent,      // regional percentages, 3 digits
        Description,  // text without digits, the column's size
        Text,         // any text, the column's size
        Phone,        // digits, the column's size
    };
    // Which of the clipboard protections the fields carry.
    enum class Protection { LockAndMenu, MenuOnly, None };

    ~EcoChapterWindow() override;

    QFrame* mainPanel() const { return m_panel; }
    QString prefix() const { return m_prefix; }
    // The field with this name, found without regard to case (as the error list names them).
    QWidget* fieldNamed(const QString& name) const { return findControl(name); }

    static int lengthOf(Kind kind);

protected:
    EcoChapterWindow(const QString& prefix, const QString& chapter, const QString& title, Protection protection,
                     const ChapterServices& services, QWidget* parent);

    const ChapterServices& services() const { return m_services; }

    QLabel* titleLabel() const { return m_title; }
    QVBoxLayout* body() const { return m_body; }

    // A framed group with a grid of items: number | label | field.
    QGroupBox* addGroup(const QString& heading, const QString& objectName = {});
    static QGridLayout* gridOf(QGroupBox* group);
    static int nextRow(QGridLayout* grid);
    // "Valores em Reais" over the field column.
    void addValuesCaption(QGridLayout* grid);
    QLabel* addSubHeading(QGridLayout* grid, const QString& text);
    QLabel* addNote(QGridLayout* grid, const QString& text);
    // A numbered item with its field, named prefix + column; derived items are shown disabled.
    TDBEdit* addItem(QGridLayout* grid, const QString& number, const QString& label, Dataset* dataset,
                     const QString& column, Kind kind, bool derived = false);
    // A field alone, for grids laid out by the window itself.
    TDBEdit* makeField(Dataset* dataset, const QString& column, Kind kind, bool derived = false,
                       const QString& objectName = {});
    static QLabel* makeNumber(const QString& number);
    static QLabel* makeLabel(const QString& text);
    void finish();

    // Built from the questionnaire dictionary: a framed group titled by a section's heading, and the lines
    // of a section (captions, notes, numbered items named by their focus names) added to a grid.
    QGroupBox* addSectionGroup(const QString& section, const QString& objectName);
    void addSection(QGridLayout* grid, const QString& section);
    // A dictionary item's field, made as addItem makes it but without its number and caption.
    TDBEdit* makeItemField(const QuestionnaireItem& item, const QString& objectName = {});
    static Kind kindOf(const QuestionnaireItem& item);
    Dataset* datasetOf(const QString& table) const;

    Dataset* economic() const;
    Dataset* activity() const;
    Dataset* regional() const;
    Dataset* cadastral() const;

private:
    ChapterServices m_services;
    QString m_prefix;
    Protection m_protection;
    QFrame* m_panel;
    QVBoxLayout* m_body;
    QLabel* m_chapter;
    QLabel* m_title;
};
