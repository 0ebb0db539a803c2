#pragma once

#include <QString>

#include <functional>

// What the cadastral chapters ask of the main window and the chapter navigator. The registrations
// install them (CadChapterRegistrations.cpp); each is optional, so the chapters also run without a shell.
struct CadShellHooks {
    // Identification chapter: lock (true) or unlock the tool bar, the error list and the tools menu
    // while the head office's suffix is invalid.
    static inline std::function<void(bool locked)> lockShell;
    // Identification chapter: the navigator's company-name label (LblRazao) shows the name.
    static inline std::function<void(const QString& razao)> setCompanyName;
    // Collection-unit chapter: run the navigator's topic selection for the current topic again.
    static inline std::function<void()> reselectTopic;
};
