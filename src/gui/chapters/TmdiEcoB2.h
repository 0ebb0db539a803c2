#pragma once

#include "EcoChapterWindow.h"

// Chapter II B2: other revenue.
class TmdiEcoB2 : public EcoChapterWindow {
    Q_OBJECT
public:
    explicit TmdiEcoB2(const ChapterServices& services, QWidget* parent = nullptr);
};
