#include "DatabaseInUse.h"

#include <QDir>
#include <QLockFile>

DatabaseInUse::DatabaseInUse(std::unique_ptr<QLockFile> lock) : m_lock(std::move(lock))
{
}

DatabaseInUse::~DatabaseInUse() = default;

QString DatabaseInUse::lockFileName()
{
    return QStringLiteral("DbQari.lock");
}

std::unique_ptr<DatabaseInUse> DatabaseInUse::claim(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return std::unique_ptr<DatabaseInUse>(new DatabaseInUse(nullptr));   // nothing to guard yet
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(lockFileName()));
    // Only a living holder counts: age alone never makes a lock stale, since a window stays open for days.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        if (lock->error() == QLockFile::LockFailedError)
            return nullptr;
        // A folder we cannot write to: the database there cannot be changed either, so nothing to guard.
        return std::unique_ptr<DatabaseInUse>(new DatabaseInUse(nullptr));
    }
    return std::unique_ptr<DatabaseInUse>(new DatabaseInUse(std::move(lock)));
}

QString DatabaseInUse::heldByWindowMessage()
{
    return QStringLiteral("O banco de dados está aberto no programa QARI. Feche o programa e repita a operação.");
}

QString DatabaseInUse::heldByRepairMessage()
{
    return QStringLiteral("O banco de dados está sendo reparado. Aguarde o fim do reparo e abra o programa novamente.");
}
