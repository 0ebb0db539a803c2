/*
 * Resolves the tests' input and output folders, each from an environment variable if it is
 * non-empty, otherwise from a default.
 */
#include "TestSupport.h"

#include <QDir>

namespace testsupport {
QString sourceDataDir()
{
    const QString overridden = qEnvironmentVariable("QARI_TEST_DATA_DIR");
    return overridden.isEmpty() ? QStringLiteral(QARI_SOURCE_DATA_DIR) : overridden;
}

QString outputDir()
{
    QString dir = qEnvironmentVariable("QARI_TEST_OUTPUT");
    if (dir.isEmpty())
        dir = QDir::tempPath() + QStringLiteral("/qari-test-output");
    QDir().mkpath(dir);
    return dir;
}
}
