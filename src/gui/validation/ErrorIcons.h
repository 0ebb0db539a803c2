#pragma once

#include <QIcon>

// The images of the error list, one per kind: 19 must correct, 21 confirm, 18 justify, and the two
// images of "Nenhum Erro Encontrado!" (23 after a run, 3 when the list is shown empty). Drawn in code;
// the main window may hand the runner its own image list instead.
namespace ErrorIcons {
QIcon icon(int imageIndex);
}
