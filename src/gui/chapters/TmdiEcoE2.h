#pragma once

#include "EcoChapterWindow.h"

// Chapter II E2: disposals of fixed assets.
class TmdiEcoE2 : public EcoChapterWindow {
    Q_OBJECT
public:
    explicit TmdiEcoE2(const ChapterServices& services, QWidget* parent = nullptr);
};
