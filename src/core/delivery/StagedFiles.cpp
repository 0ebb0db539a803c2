#include "StagedFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <filesystem>

StagedFiles::~StagedFiles()
{
    discard();
}

QString StagedFiles::createUniqueFile(const QString& folder, const QString& prefix, const QString& suffix)
{
    // QTemporaryFile would make the file readable by its owner only; these files become the user's.
    const QDir dir(folder);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = dir.filePath(prefix + QString::number(QRandomGenerator::global()->generate64(), 36) + suffix);
        QFile file(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return name;
        if (!dir.exists())
            break;
    }
    return {};
}

bool StagedFiles::replace(const QString& from, const QString& to)
{
    if (QFileInfo::exists(to))
        QFile::setPermissions(from, QFile::permissions(to));
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()), std::filesystem::path(to.toStdU16String()), error);
    return !error;
}

QString StagedFiles::stage(const QString& target)
{
    const QFileInfo info(target);
    const QString temporary = createUniqueFile(info.path(), QStringLiteral(".qari-"), QStringLiteral(".part"));
    if (!temporary.isEmpty()) {
        m_temporaries.push_back(temporary);
        m_targets.push_back(target);
    }
    return temporary;
}

bool StagedFiles::commit(QString& failedTarget)
{
    for (size_t i = 0; i < m_temporaries.size(); ++i) {
        if (!replace(m_temporaries[i], m_targets[i])) {
            failedTarget = m_targets[i];
            return false;
        }
        m_temporaries[i].clear();
    }
    return true;
}

void StagedFiles::discard()
{
    for (const QString& temporary : m_temporaries) {
        if (!temporary.isEmpty())
            QFile::remove(temporary);
    }
    m_temporaries.clear();
}
