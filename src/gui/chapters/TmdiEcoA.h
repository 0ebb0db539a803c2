#pragma once

#include "EcoChapterWindow.h"

class QGroupBox;

// Chapter II A: persons employed at the year's end, salaries, and the monthly head counts.
class TmdiEcoA : public EcoChapterWindow {
    Q_OBJECT
public:
    explicit TmdiEcoA(const ChapterServices& services, QWidget* parent = nullptr);

private:
    QGroupBox* m_pessoal;
};
