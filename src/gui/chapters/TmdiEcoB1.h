#pragma once

#include "EcoChapterWindow.h"

class TDBRadioGroup;

// Chapter II B1: the Simples Nacional choice and the net revenue.
class TmdiEcoB1 : public EcoChapterWindow {
    Q_OBJECT
public:
    explicit TmdiEcoB1(const ChapterServices& services, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void db0B1VB022AExit();

    TDBRadioGroup* m_simples;
    TDBEdit* m_incorporacao;
};
