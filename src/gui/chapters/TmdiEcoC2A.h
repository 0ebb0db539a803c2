#pragma once

#include "EcoChapterWindow.h"

// Chapter II C2A: costs of developments built by other companies.
class TmdiEcoC2A : public EcoChapterWindow {
    Q_OBJECT
public:
    explicit TmdiEcoC2A(const ChapterServices& services, QWidget* parent = nullptr);
};
