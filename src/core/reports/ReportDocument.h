#pragma once

#include "ReportPage.h"

#include <QImage>
#include <QList>
#include <QStringList>

class QPagedPaintDevice;
class QPainter;

// A laid-out document: the pages of one or more reports in order. It draws itself on any paged device
// (a PDF file, a printer, the print preview) and on images, each page with the title band of its
// report and the footer "Página n de m".
class ReportDocument {
public:
    QList<ReportPage> pages;

    int pageCount() const { return static_cast<int>(pages.size()); }
    bool isEmpty() const { return pages.isEmpty(); }
    void append(const ReportDocument& other);
    // The reports whose pages the document holds, in order, each named once.
    QStringList reports() const;
    // What the items of that name print, over every page (a field's box is named after the field).
    QStringList textsOf(const QString& name) const;
    // Indexes of the pages a report laid out.
    QList<int> pagesOf(const QString& report) const;

    // Gives a device the document's sheet: A4 portrait, and no margins of its own (the document draws
    // its margins itself, at the same place on every device).
    static void prepare(QPagedPaintDevice& device);
    // Draws pages `from` to `to` (1-based, inclusive; 0 = to the end) on a prepared device. False when
    // painting could not begin (an unwritable file, a printer that refused).
    bool print(QPagedPaintDevice& device, int from = 1, int to = 0) const;
    // Draws one page (0-based) with a painter on a device whose origin is the sheet's top-left corner.
    void paintPage(QPainter& painter, int index) const;
    // One page (0-based) as a white image at `dpi` dots per inch.
    QImage renderPage(int index, qreal dpi) const;

    // The texts of the institute and the survey in the title band.
    static QString nomeInstituto();
    static QString nomePesquisa();
    static QString textoPagina(int page, int count);   // "Página 1 de 3"
};
