#pragma once

#include "ChapterWindow.h"

// The information page of the navigator's first outline item: how to fill in, save, print and check
// the questionnaire, and what the three kinds of errors mean.
class TFPainel : public ChapterWindow {
    Q_OBJECT
public:
    explicit TFPainel(QWidget* parent = nullptr);
};
