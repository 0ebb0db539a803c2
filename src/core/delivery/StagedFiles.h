#pragma once

#include <QString>

#include <vector>

// Files written beside their targets under temporary names and put in place together at the end,
// so that a failure half way leaves every target as it was. Whatever was not committed is removed
// when the object goes away.
class StagedFiles {
public:
    StagedFiles() = default;
    ~StagedFiles();
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;

    // An empty temporary file beside `target`, to be written by the caller; empty when none could be made.
    QString stage(const QString& target);
    // Moves every staged file onto its target, each flushed to the disk first and the targets' folders
    // after. On failure returns false and names the target.
    bool commit(QString& failedTarget);
    void discard();
    const std::vector<QString>& targets() const { return m_targets; }

    // A new, empty file with a unique name in `folder`, created with the usual permissions.
    static QString createUniqueFile(const QString& folder, const QString& prefix, const QString& suffix);
    // Renames `from` onto `to`, replacing it and keeping its permissions when it exists.
    static bool replace(const QString& from, const QString& to);

    // Putting a file finished elsewhere (in the work folder) in place at its destination, so that the
    // destination never shows it half written, whatever stops the program: moveOnto renames it (one
    // filesystem; false otherwise); copyOnto copies it beside the target under copyName(target) and
    // renames that. Both flush the data to the disk first and the target's folder after the rename.
    static bool moveOnto(const QString& finished, const QString& target);
    static bool copyOnto(const QString& finished, const QString& target);
    static QString copyName(const QString& target);
    // Removes the staged files that an interrupted program left in `folder`.
    static void removeLeftovers(const QString& folder);

private:
    std::vector<QString> m_temporaries;
    std::vector<QString> m_targets;
};
