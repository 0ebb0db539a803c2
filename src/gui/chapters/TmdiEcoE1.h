#pragma once

#include "EcoChapterWindow.h"

// Chapter II E1: acquisitions, own production for the fixed assets, and improvements, by kind of asset.
class TmdiEcoE1 : public EcoChapterWindow {
    Q_OBJECT
public:
    explicit TmdiEcoE1(const ChapterServices& services, QWidget* parent = nullptr);
};
