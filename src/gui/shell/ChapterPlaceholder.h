#pragma once

#include "ChapterWindow.h"

// The page shown for an outline item whose chapter window is not part of this build.
class ChapterPlaceholder : public ChapterWindow {
    Q_OBJECT
public:
    ChapterPlaceholder(const QString& title, QWidget* parent = nullptr);
};
