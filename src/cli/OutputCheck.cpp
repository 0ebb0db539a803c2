#include "OutputCheck.h"

#include <QFileDevice>
#include <QTextStream>

#include <cerrno>
#include <cstring>

namespace {
QString systemReason(int code)
{
    return code != 0 ? QString::fromLocal8Bit(std::strerror(code)) : QStringLiteral("erro de gravação");
}
}

QString OutputCheck::flush(QTextStream& stream, std::FILE* file)
{
    stream.flush();
    QString reason;
    auto* device = qobject_cast<QFileDevice*>(stream.device());
    // The file device keeps a buffer of its own and, over a C stream, hands it to stdio; both must empty.
    if (device && (!device->flush() || device->error() != QFileDevice::NoError))
        reason = device->errorString();
    if (file) {
        errno = 0;
        const bool flushed = std::fflush(file) == 0;
        const int code = errno;
        // The error flag stays set when an earlier write failed, even if this flush had nothing left.
        if ((!flushed || std::ferror(file)) && reason.isNull())
            reason = systemReason(code);
    }
    if (stream.status() != QTextStream::Ok && reason.isNull())
        reason = systemReason(0);
    return reason;
}

QString OutputCheck::close(QFileDevice& file)
{
    QString reason;
    if (!file.flush() || file.error() != QFileDevice::NoError)
        reason = file.errorString();
    file.close();
    if (reason.isNull() && file.error() != QFileDevice::NoError)
        reason = file.errorString();
    return reason;
}
