#pragma once

#include "EcoChapterWindow.h"

// Chapter II C3: other costs and expenses, with the description of the main parts of item 65.
class TmdiEcoC3 : public EcoChapterWindow {
    Q_OBJECT
public:
    explicit TmdiEcoC3(const ChapterServices& services, QWidget* parent = nullptr);
};
