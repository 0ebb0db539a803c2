#pragma once

#include "EcoChapterWindow.h"

// Chapter II B3: revenue from construction abroad.
class TmdiEcoB3 : public EcoChapterWindow {
    Q_OBJECT
public:
    explicit TmdiEcoB3(const ChapterServices& services, QWidget* parent = nullptr);
};
