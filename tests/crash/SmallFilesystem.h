#pragma once

#include "ChildProcess.h"

#include <QString>
#include <QStringList>

// Runs a program with one folder on a filesystem that has only so many bytes free: a tmpfs of its own,
// mounted in a private mount namespace of a child process (so that nothing stays mounted whatever
// happens), filled up to the free space asked for. Where this system refuses mount namespaces, the
// program runs with RLIMIT_FSIZE instead, which makes a write beyond that size fail (EFBIG);
// QARI_FULLDISK_METHOD=rlimit chooses it anyway.
class SmallFilesystem {
public:
    enum class Method { Tmpfs, FileSizeLimit };
    static Method method();
    static QString methodName();

    struct Result {
        ChildProcess::Outcome outcome;
        QString setupError;   // the filesystem could not be set up: the run tells nothing
    };

    // `folder` is mounted over by a filesystem holding a copy of its files with `freeBytes` left free;
    // the program runs; afterwards `folder` holds what the filesystem held. `outputStem` lies outside it.
    static Result run(const QString& folder, qint64 freeBytes, const QString& program, const QStringList& arguments,
                      const QString& outputStem);
};
