#include "ReportFonts.h"

namespace {
QFont make(qreal size, bool bold = false, bool italic = false)
{
    // Arial where it is installed; its metric twin (Liberation Sans) or another sans serif elsewhere.
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(size);
    font.setBold(bold);
    font.setItalic(italic);
    // Printed glyphs keep their outline widths, so what was measured is what is drawn.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}
}

QFont ReportFonts::font(ReportFont role)
{
    switch (role) {
    case ReportFont::Caption:
        return make(8.0);
    case ReportFont::Value:
        return make(8.5);
    case ReportFont::Small:
        return make(7.0, false, true);
    case ReportFont::Number:
        return make(8.0, true);
    case ReportFont::Group:
        return make(8.5, true);
    case ReportFont::Chapter:
        return make(9.0, true);
    case ReportFont::Part:
        return make(10.0, true);
    case ReportFont::Title:
        return make(11.0, true);
    case ReportFont::Heading:
        return make(13.0, true);
    }
    return make(8.0);
}

QFont ReportFonts::resized(const QFont& font, qreal pointSize)
{
    QFont copy(font);
    copy.setPointSizeF(pointSize);
    return copy;
}
