#pragma once

#include "EcoChapterWindow.h"

// Chapter II C1: labour costs.
class TmdiEcoC1 : public EcoChapterWindow {
    Q_OBJECT
public:
    explicit TmdiEcoC1(const ChapterServices& services, QWidget* parent = nullptr);
};
