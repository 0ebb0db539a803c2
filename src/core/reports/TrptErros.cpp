/*
 * Builds the three bands of the error report in the constructor: heading, company and list. The
 * company data are bound to fields, whereas the printing time and the errors are written into
 * named, initially empty labels by the beforePrint hooks. The setters may therefore be called
 * after construction, as long as it is before printing.
 */
#include "TrptErros.h"

#include "FormBands.h"
#include "ReportValues.h"

TrptErros::TrptErros() : Trpt00(QStringLiteral("TrptErros"))
{
    ReportBand title(ReportBand::Kind::Static, 10.0, QStringLiteral("titulo"));
    ReportItem heading = ReportItem::label(QRectF(0, 1.0, 190, 7.5), QStringLiteral("RELATÓRIO DE ERROS"), ReportFont::Heading, Qt::AlignCenter);
    heading.fill = FormBands::chapterShade();
    title.add(heading);
    addBand(title);

    // "CNPJ Raiz:" root "/" suffix "-" check digits, then the name, then the moment of printing.
    ReportBand company(ReportBand::Kind::Static, 14.0, QStringLiteral("empresa"));
    // Value items without their frame, so that the CNPJ parts read as running text between the "/"
    // and "-" labels.
    const auto plain = [](qreal x, qreal y, qreal w, const QString& field) {
        ReportItem item = ReportItem::value(QRectF(x, y, w, 5.0), field, {}, Qt::AlignLeft | Qt::AlignVCenter);
        item.frame = false;
        return item;
    };
    company.add(ReportItem::label(QRectF(0, 1.0, 20.0, 5.0), QStringLiteral("CNPJ Raiz:"), ReportFont::Number));
    company.add(plain(20.0, 1.0, 16.0, QStringLiteral("EMPRESA")));
    company.add(ReportItem::label(QRectF(35.5, 1.0, 2.5, 5.0), QStringLiteral("/"), ReportFont::Value));
    company.add(plain(37.5, 1.0, 10.0, QStringLiteral("SUFXCNPJ")));
    company.add(ReportItem::label(QRectF(47.0, 1.0, 2.5, 5.0), QStringLiteral("-"), ReportFont::Value));
    company.add(plain(49.0, 1.0, 8.0, QStringLiteral("DVCNPJ")));
    ReportItem moment = ReportItem::label(QRectF(120.0, 1.0, 70.0, 5.0), {}, ReportFont::Caption, Qt::AlignRight | Qt::AlignVCenter);
    // The name must match the one passed to setText() in the hook below.
    moment.name = QStringLiteral("lblDataHora");
    company.add(moment);
    company.add(ReportItem::label(QRectF(0, 7.0, 24.0, 5.0), QStringLiteral("Razão Social:"), ReportFont::Number));
    company.add(plain(24.0, 7.0, 166.0, QStringLiteral("RAZAO")));
    // This hook and the one for the list capture this, so the bands must not be used once the
    // report is gone. Without a set moment the clock is read at each call, not when the report is
    // built.
    company.beforePrint = [this](ReportBand& band) {
        const QDateTime when = m_momento.isValid() ? m_momento : QDateTime::currentDateTime();
        band.setText(QStringLiteral("lblDataHora"), ReportValues::dataHora(when));
        return true;
    };
    addBand(company);

    ReportBand list(ReportBand::Kind::Static, 8.0, QStringLiteral("erros"));
    list.flowLines = true;
    list.add(ReportItem::label(QRectF(0, 0.5, 190, 6.0), QStringLiteral("Descrição dos Erros"), ReportFont::Chapter));
    list.add(ReportItem::line(0, 6.8, 190, 6.8, 0.3));
    ReportItem memo = ReportItem::label(QRectF(0, 7.5, 190, 4.5), {}, ReportFont::Caption, Qt::AlignLeft | Qt::AlignTop);
    memo.name = QStringLiteral("QrrtErros");
    memo.wrap = true;
    memo.stretch = true;
    list.add(memo);
    list.beforePrint = [this](ReportBand& band) {
        // One string with a line break between captions; an empty list leaves the memo empty.
        band.setText(QStringLiteral("QrrtErros"), m_erros.join(QLatin1Char('\n')));
        return true;
    };
    addBand(list);
}
