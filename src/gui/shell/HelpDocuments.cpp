/*
 * Turns a document name into a local file and hands it to the system's default application. open()
 * uses pathFor(), which takes its directory from folder(), so the environment override applies to
 * every lookup.
 */
#include "HelpDocuments.h"

#include "QariMessageBox.h"
#include "context/SurveyEdition.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

QString HelpDocuments::folder()
{
    const QString overridden = qEnvironmentVariable("QARI_DOCS_DIR");
    if (!overridden.isEmpty())
        return overridden;
    // Beside the executable (the build, a portable copy), or in the installation prefix's share/qari/help.
    const QDir appDir(QCoreApplication::applicationDirPath());
    const QString installed = QDir::cleanPath(appDir.filePath(QStringLiteral("../share/qari/help")));
    // The help page of the current survey year tells whether the documents sit beside the
    // executable. When neither place has them, the executable's folder is returned.
    if (!QFileInfo::exists(appDir.filePath(helpFileName(SurveyEdition::year()))) && QFileInfo(installed).isDir())
        return installed;
    return appDir.path();
}

QString HelpDocuments::pathFor(const QString& documentName)
{
    const QDir dir(folder());
    const QFileInfo info(documentName);
    const QString suffix = info.suffix().toLower();
    QString name = documentName;
    // "help.pdf" becomes "help.html"; a name with another suffix is kept as it is.
    if (suffix == QLatin1String("pdf") || suffix == QLatin1String("xlsx"))
        name = info.completeBaseName() + QStringLiteral(".html");
    return dir.filePath(name);
}

QString HelpDocuments::helpFileName(const QString& surveyYear)
{
    // "2024" gives "HelpQari24.HTM".
    return QStringLiteral("HelpQari%1.HTM").arg(surveyYear.right(2));
}

bool HelpDocuments::open(const QString& documentName)
{
    const QString path = pathFor(documentName);
    // Checked first so that a missing file gets its own message, apart from a failure to open it.
    if (!QFileInfo::exists(path)) {
        QariMessageBox::MsgErro(QStringLiteral("Documento não encontrado: %1").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        QariMessageBox::MsgErro(QStringLiteral("Não foi possível abrir o documento %1").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    return true;
}
