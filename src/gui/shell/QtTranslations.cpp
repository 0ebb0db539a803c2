/*
 * Tries a list of folders in turn for Qt's Brazilian Portuguese catalogue and installs the first
 * one that loads.
 */
#include "QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

QStringList QtTranslations::searchFolders()
{
    const QDir appDir(QCoreApplication::applicationDirPath());
    return {appDir.filePath(QStringLiteral("translations")),
            QDir::cleanPath(appDir.filePath(QStringLiteral("../share/qari/translations"))),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

bool QtTranslations::install(QCoreApplication& app)
{
    for (const QString& folder : searchFolders()) {
        // The application owns the translator that stays installed, while one that fails is
        // deleted before the next folder is tried.
        auto* translator = new QTranslator(&app);
        if (translator->load(catalogue(), folder) && QCoreApplication::installTranslator(translator))
            return true;
        delete translator;
    }
    return false;
}
