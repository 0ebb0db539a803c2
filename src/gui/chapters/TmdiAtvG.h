#pragma once

#include "EcoChapterWindow.h"

// Chapter III G: construction materials consumed.
class TmdiAtvG : public EcoChapterWindow {
    Q_OBJECT
public:
    explicit TmdiAtvG(const ChapterServices& services, QWidget* parent = nullptr);
};
