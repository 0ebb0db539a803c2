#pragma once

#include <QString>

// The manual page qari-cli(1), in roff, written from the commands' declarations and the exit-status
// table, so that the page never drifts from the program (the build writes it with --manual-page).
class ManualPage {
public:
    static QString text(const QString& version);   // version: as --version prints it
    // Text for roff: backslashes and hyphens escaped, no line beginning with a control character.
    static QString escaped(const QString& text);
};
