#pragma once

#include <QString>

// The documents installed beside the program (help, import manual, layout, FAQ, chapter notes). The
// program ships them as HTML pages: a document asked for by its printed name ("help.pdf") is opened
// from the HTML page of the same base name.
class HelpDocuments {
public:
    // The installed file that stands for a document name, as a path in the program's folder.
    static QString pathFor(const QString& documentName);
    // The program's HTML help file for a survey year ("HelpQari24.HTM").
    static QString helpFileName(const QString& surveyYear);
    // Opens the document with the system; an error box names a missing document. False when not opened.
    static bool open(const QString& documentName);
    // The folder the documents are looked up in (the executable's; QARI_DOCS_DIR overrides it).
    static QString folder();
};
