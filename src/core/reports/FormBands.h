#pragma once

#include "QuestionnaireItems.h"
#include "ReportBand.h"

#include <QList>
#include <QString>
#include <QStringList>

// The building blocks of the printed form, shared by the page reports: headings of parts, chapters
// and groups, notes, and the numbered item lines with one box per item (number | caption | value).
namespace FormBands {
// Columns of an item line, in millimetres from the left margin.
inline constexpr qreal kNumberX = 0.0;
inline constexpr qreal kNumberWidth = 9.0;
inline constexpr qreal kCaptionX = 10.5;
inline constexpr qreal kValueWidth = 42.0;
inline constexpr qreal kValueX = 190.0 - kValueWidth;
inline constexpr qreal kCaptionWidth = kValueX - 2.0 - kCaptionX;
inline constexpr qreal kBoxHeight = 5.0;
inline constexpr qreal kLineHeight = 6.0;

QColor partShade();
QColor chapterShade();
QColor numberShade();

ReportBand part(const QString& text);
ReportBand chapter(const QString& text);
ReportBand group(const QString& text);
ReportBand subHeading(const QString& text);
ReportBand note(const QString& text);
ReportBand spacer(qreal height);
// The caption over the value column ("Valores em Reais").
ReportBand valuesCaption(const QString& text = QStringLiteral("Valores em Reais"));

// A numbered item: its number, its caption (wrapped) and the box of its field. Totals that the
// program computes are shaded.
ReportBand item(const QString& number, const QString& caption, const QString& field, const ValueRule& rule, bool total = false);
// The item's number in its shaded box at (x, y).
ReportItem number(const QString& text, qreal x, qreal y, qreal width = kNumberWidth);

// A line of captioned boxes side by side: each box with its caption above it and, when it has one, its
// item number before the caption.
struct Field {
    QString number;
    QString caption;
    qreal x = 0.0;
    qreal width = 20.0;
    QString field;                 // empty: a box filled by the report itself (name it)
    ValueRule rule = {};
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    QString name = {};             // the box's name; the field by default
};
ReportBand fields(const QList<Field>& boxes);
// The bands of a section of the form; `ruleOf` gives the value rule of each item's column.
QList<ReportBand> section(const FormSection& lines, const std::function<ValueRule(const FormLine& line)>& ruleOf);

// Option texts in small type under a question, in `columns` columns.
ReportBand legend(const QStringList& options, int columns = 1, qreal x = 0.0, qreal width = 190.0);
}
