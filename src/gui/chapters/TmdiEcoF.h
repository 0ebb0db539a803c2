#pragma once

#include "EcoChapterWindow.h"

// Chapter II F: outsourced staff at the year's end.
class TmdiEcoF : public EcoChapterWindow {
    Q_OBJECT
public:
    explicit TmdiEcoF(const ChapterServices& services, QWidget* parent = nullptr);
};
