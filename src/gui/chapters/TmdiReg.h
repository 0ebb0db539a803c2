#pragma once

#include "EcoChapterWindow.h"

// Chapter IV: staff, salaries, costs and works distributed over the 27 federative units.
class TmdiReg : public EcoChapterWindow {
    Q_OBJECT
public:
    explicit TmdiReg(const ChapterServices& services, QWidget* parent = nullptr);
};
