#include "TestSupport.h"

#include <QDir>

namespace testsupport {
QString sourceDataDir()
{
    return QStringLiteral(QARI_SOURCE_DATA_DIR);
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
