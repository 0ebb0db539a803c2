#pragma once

#include "EcoChapterWindow.h"

// Chapter II D: the year's result.
class TmdiEcoD : public EcoChapterWindow {
    Q_OBJECT
public:
    explicit TmdiEcoD(const ChapterServices& services, QWidget* parent = nullptr);
};
