/*
 * Settles on a database folder by returning at the first source that gives one; it only computes a
 * path and creates nothing.
 */
#include "DatabaseLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace DatabaseLocation {
QString resolve(const QString& explicitFolder)
{
    // Taken without checking that the folder exists; a relative path is resolved against the
    // working directory.
    if (!explicitFolder.isEmpty())
        return QDir(explicitFolder).absolutePath();
    const QString fromEnvironment = qEnvironmentVariable("QARI_DB_DIR");
    if (!fromEnvironment.isEmpty())
        return QDir(fromEnvironment).absolutePath();
    const QString portable = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("db"));
    if (QFileInfo(portable).isDir())
        return portable;
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::homePath();
    return QDir(base).filePath(QStringLiteral("qari/db"));
}
}
