#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

// Qt's own dialogs (file, folder, print, page set-up) and standard buttons in Brazilian Portuguese:
// the translator "qtbase_pt_BR" is loaded from the program's installed copy, or else from Qt's own
// translations folder, and installed on the application.
class QtTranslations {
public:
    static QString catalogue() { return QStringLiteral("qtbase_pt_BR"); }
    // Where the catalogue is looked for, in order: "translations" beside the executable (a Windows
    // deployment), "../share/qari/translations" (an installation prefix), Qt's translations folder.
    static QStringList searchFolders();
    // True when the catalogue was found and installed; the dialogs stay in English otherwise.
    static bool install(QCoreApplication& app);
};
