#pragma once

#include "EcoChapterWindow.h"

// Chapter V: the person who filled in the questionnaire.
class TmdiAut : public EcoChapterWindow {
    Q_OBJECT
public:
    explicit TmdiAut(const ChapterServices& services, QWidget* parent = nullptr);
};
