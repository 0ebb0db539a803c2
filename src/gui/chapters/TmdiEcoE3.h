#pragma once

#include "EcoChapterWindow.h"

// Chapter II E3: fixed assets and total assets.
class TmdiEcoE3 : public EcoChapterWindow {
    Q_OBJECT
public:
    explicit TmdiEcoE3(const ChapterServices& services, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TDBEdit* m_ativoImobilizado;
    TDBEdit* m_totalAtivo;
};
