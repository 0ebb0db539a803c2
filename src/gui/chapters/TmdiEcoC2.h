#pragma once

#include "EcoChapterWindow.h"

// Chapter II C2: costs of the construction works and services.
class TmdiEcoC2 : public EcoChapterWindow {
    Q_OBJECT
public:
    explicit TmdiEcoC2(const ChapterServices& services, QWidget* parent = nullptr);
};
