#pragma once

#include <QString>

// The workstation's memory figures shown in the about box.
struct MemoryStatus {
    qint64 totalPhysicalKb = 0;
    qint64 availablePhysicalKb = 0;
    qint64 totalSwapKb = 0;
    qint64 freeSwapKb = 0;

    // Reads the system's figures (the kernel's meminfo on Linux); zeros where unavailable.
    static MemoryStatus read();
    // Parses text in the meminfo layout ("MemTotal:  16318520 kB" lines).
    static MemoryStatus parse(const QString& meminfo);

    int swapAvailablePercent() const;
    // Memory that can still be committed (physical plus swap) as a share of all of it.
    int virtualAvailablePercent() const;
};
