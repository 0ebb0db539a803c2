#pragma once

#include <QString>

// Folders the tests read from and write to.
namespace testsupport {
QString sourceDataDir();   // the repository's data/ folder
QString outputDir();       // build/test-output: screenshots and other artefacts for review
}
