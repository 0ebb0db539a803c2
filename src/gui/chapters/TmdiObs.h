#pragma once

#include "EcoChapterWindow.h"

class TDBMemo;

// Chapter V: the general remarks.
class TmdiObs : public EcoChapterWindow {
    Q_OBJECT
public:
    explicit TmdiObs(const ChapterServices& services, QWidget* parent = nullptr);

private:
    TDBMemo* m_observacoes;
};
