#pragma once

#include "reports/ReportDocument.h"

#include <QDialog>
#include <QPrinter>

#include <functional>

class Interaction;
class QAction;
class QLabel;
class QPrintPreviewWidget;

// The print preview of a laid-out document: the pages at the chosen zoom, page by page, with the
// commands to print them (after the system's print dialog) and to save them as a PDF file.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    // `ui` answers the file choice and tells the outcome (the program's dialogs by default).
    explicit ReportPreview(const ReportDocument& document, QWidget* parent = nullptr, Interaction* ui = nullptr);
    ~ReportPreview() override;

    const ReportDocument& document() const { return m_document; }
    QPrintPreviewWidget* previewWidget() const { return m_preview; }
    int currentPage() const;

    // Shows the print dialog for the printer; true when the user confirmed. Tests put their own.
    std::function<bool(QPrinter& printer, QWidget* parent)> escolheImpressora;
    // The title written into saved PDF files.
    void setTituloDocumento(const QString& title) { m_titulo = title; }

    // The printer that "Imprimir" starts from: the shell's set-up, or the preview's own without a shell.
    QPrinter& impressora();

    // The commands. Without a printer "Imprimir" says so and offers the PDF file.
    bool imprime();
    bool salvaPdf();

    QAction* actImprimir = nullptr;
    QAction* actSalvarPdf = nullptr;
    QAction* actPrimeira = nullptr;
    QAction* actAnterior = nullptr;
    QAction* actProxima = nullptr;
    QAction* actUltima = nullptr;
    QAction* actAjustarLargura = nullptr;
    QAction* actPaginaInteira = nullptr;
    QAction* actAumentar = nullptr;
    QAction* actReduzir = nullptr;
    QAction* actFechar = nullptr;

private:
    void paintPages(QPrinter* printer);
    void updatePageLabel();
    Interaction* ui() const;

    ReportDocument m_document;
    QPrinter m_printer;
    QPrintPreviewWidget* m_preview;
    QLabel* m_pageLabel;
    Interaction* m_ui;
    QString m_titulo;
};
