/*
 * Builds the bands of a printed form: headings, notes, numbered lines, rows of boxes and lists of
 * options. Each function returns one band with its items placed relative to the band's own corner,
 * on a width of 190. A whole section is made by turning its lines, in order, into bands through
 * these same functions. The column positions are shared constants, so captions and values line up
 * from band to band.
 */
#include "FormBands.h"

namespace FormBands {
// The darkest of three greys: 200 for parts, 228 for chapters, 238 for numbers and totals.
QColor partShade()
{
    return QColor(0xc8, 0xc8, 0xc8);
}

QColor chapterShade()
{
    return QColor(0xe4, 0xe4, 0xe4);
}

QColor numberShade()
{
    return QColor(0xee, 0xee, 0xee);
}

ReportBand part(const QString& text)
{
    ReportBand band(ReportBand::Kind::Static, 8.5);
    band.keepWithNext = true;
    // The bar runs from 0.3 to 7.3 in a band of 8.5, which leaves 1.2 clear below it. Change the
    // two heights together.
    ReportItem bar = ReportItem::label(QRectF(0, 0.3, 190, 7), text, ReportFont::Part);
    bar.fill = partShade();
    bar.frame = true;
    bar.wrap = true;
    bar.stretch = true;
    bar.lineWidth = 0.3;
    band.add(bar);
    return band;
}

ReportBand chapter(const QString& text)
{
    ReportBand band(ReportBand::Kind::Static, 7.6);
    band.keepWithNext = true;
    ReportItem bar = ReportItem::label(QRectF(0, 0.8, 190, 5.8), text, ReportFont::Chapter);
    bar.fill = chapterShade();
    bar.wrap = true;
    bar.stretch = true;
    band.add(bar);
    return band;
}

ReportBand group(const QString& text)
{
    ReportBand band(ReportBand::Kind::Static, 7.0);
    band.keepWithNext = true;
    ReportItem title = ReportItem::label(QRectF(0, 1.0, 190, 5), text.trimmed(), ReportFont::Group);
    title.wrap = true;
    title.stretch = true;
    band.add(title);
    // The rule lies at 6.4, below the title's box, which ends at 6.0, and inside the band's 7.0.
    band.add(ReportItem::line(0, 6.4, 190, 6.4, 0.25));
    return band;
}

ReportBand subHeading(const QString& text)
{
    ReportBand band(ReportBand::Kind::Static, 5.0);
    band.keepWithNext = true;
    band.add(ReportItem::label(QRectF(kCaptionX, 0.5, kCaptionWidth, 4.5), text, ReportFont::Number));
    return band;
}

ReportBand note(const QString& text)
{
    ReportBand band(ReportBand::Kind::Static, 5.0);
    // Starts at the caption column and takes all the width left up to 190, so it also runs under
    // the value column.
    ReportItem memo = ReportItem::label(QRectF(kCaptionX, 0.3, 190 - kCaptionX, 4.4), text.trimmed(), ReportFont::Small);
    memo.wrap = true;
    memo.stretch = true;
    band.add(memo);
    return band;
}

ReportBand spacer(qreal height)
{
    return ReportBand(ReportBand::Kind::Static, height);
}

ReportBand valuesCaption(const QString& text)
{
    ReportBand band(ReportBand::Kind::Static, 4.5);
    band.keepWithNext = true;
    // Uses the same x and width as the value boxes of item, so the text is centred over them.
    band.add(ReportItem::label(QRectF(kValueX, 0.3, kValueWidth, 4.0), text, ReportFont::Small, Qt::AlignCenter));
    return band;
}

ReportItem number(const QString& text, qreal x, qreal y, qreal width)
{
    ReportItem box = ReportItem::label(QRectF(x, y, width, kBoxHeight), text, ReportFont::Number, Qt::AlignCenter);
    box.fill = numberShade();
    box.frame = true;
    return box;
}

ReportBand item(const QString& numberText, const QString& caption, const QString& field, const ValueRule& rule, bool total)
{
    // The band itself is given the field as well as the value item below.
    ReportBand band(ReportBand::Kind::Static, kLineHeight, field);
    band.add(number(numberText, kNumberX, 0.5));
    ReportItem text = ReportItem::label(QRectF(kCaptionX, 0.5, kCaptionWidth, kBoxHeight), caption);
    text.wrap = true;
    text.stretch = true;
    band.add(text);
    ReportItem value = ReportItem::value(QRectF(kValueX, 0.5, kValueWidth, kBoxHeight), field, rule);
    // A total's value gets the same grey as the number boxes, which sets it apart from the other
    // values.
    if (total)
        value.fill = numberShade();
    band.add(value);
    return band;
}

ReportBand fields(const QList<Field>& boxes)
{
    ReportBand band(ReportBand::Kind::Static, 9.8);
    for (const Field& f : boxes) {
        qreal x = f.x;
        if (!f.number.isEmpty()) {
            band.add(number(f.number, x, 4.0, 8.0));
            // The number box takes 8 and a gap of 1 follows. A field at x 10 with width 60 has its
            // number from 10 to 18 and its value from 19 to 70, so the right edge stays put. A
            // numbered field must be wider than 9.
            x += 9.0;
        }
        const qreal width = f.width - (x - f.x);
        if (!f.caption.isEmpty())
            band.add(ReportItem::label(QRectF(x, 0.2, width, 3.6), f.caption, ReportFont::Small));
        // Starts 0.1 above the number box and is 0.2 taller, so it extends 0.1 beyond it at top
        // and bottom.
        ReportItem box = ReportItem::value(QRectF(x, 3.9, width, kBoxHeight + 0.2), f.field, f.rule, f.align);
        if (!f.name.isEmpty())
            box.name = f.name;
        band.add(box);
    }
    return band;
}

ReportBand legend(const QStringList& options, int columns, qreal x, qreal width)
{
    ReportBand band(ReportBand::Kind::Static, 0.5);
    // Rounds up, and options fill one column before the next: 7 options in 3 columns give (7 + 2)
    // / 3 = 3 per column, so 3, 3 and 1. The number of columns must be above zero. With no options
    // this is 0, but the loop that divides by it does not run.
    const int perColumn = (static_cast<int>(options.size()) + columns - 1) / columns;
    const qreal columnWidth = width / columns;
    for (int i = 0; i < options.size(); ++i) {
        const int column = i / perColumn;
        const int row = i % perColumn;
        ReportItem option = ReportItem::label(QRectF(x + column * columnWidth, 0.2 + row * 3.6, columnWidth - 1.0, 3.4), options[i],
                                              ReportFont::Small);
        band.add(option);
        // The band grows to its longest column: three rows give 0.2 + 3 * 3.6 + 0.4 = 11.4.
        // Without options it stays at 0.5.
        band.height = qMax(band.height, 0.2 + (row + 1) * 3.6 + 0.4);
    }
    return band;
}
QList<ReportBand> section(const FormSection& lines, const std::function<ValueRule(const FormLine& line)>& ruleOf)
{
    QList<ReportBand> bands;
    for (const FormLine& line : lines) {
        // There is no default case, so a line of a new kind yields no band until it gets a case
        // here.
        switch (line.kind) {
        case FormLine::Kind::Group:
            bands.append(group(line.text));
            break;
        case FormLine::Kind::SubHeading:
            bands.append(subHeading(line.text));
            break;
        case FormLine::Kind::Note:
            bands.append(note(line.text));
            break;
        case FormLine::Kind::Values:
            bands.append(valuesCaption(line.text));
            break;
        case FormLine::Kind::Item:
            // Only item lines ask for a rule, so ruleOf must be callable as soon as the section
            // has one; calling an empty std::function throws.
            bands.append(item(line.number, line.text, line.column, ruleOf(line), line.total));
            break;
        }
    }
    return bands;
}
}
