#pragma once

#include <QString>

#include <cstdio>

class QFileDevice;
class QTextStream;

// What a command wrote must have reached the system before it may say it succeeded: a result
// redirected to a full disk, or a log on one, is a failure to report, as the core utilities do.
class OutputCheck {
public:
    // Flushes the stream, its file and the C stream below it. Returns a null text when everything
    // written arrived, else the reason it did not.
    static QString flush(QTextStream& stream, std::FILE* file = nullptr);

    // Flushes and closes a file the command wrote itself; the reason of a failure, or a null text.
    static QString close(QFileDevice& file);
};
