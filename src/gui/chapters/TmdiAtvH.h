#pragma once

#include "EcoChapterWindow.h"

// Chapter III H: value of the works and services executed in the year, by kind of client.
class TmdiAtvH : public EcoChapterWindow {
    Q_OBJECT
public:
    explicit TmdiAtvH(const ChapterServices& services, QWidget* parent = nullptr);
};
