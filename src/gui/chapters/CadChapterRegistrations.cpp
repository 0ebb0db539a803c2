// The cadastral, products and collection-unit chapters in the navigator's chapter table, and the main
// window's product-list button. The shell calls registerCadChapters() once at start-up.
#include "ChapterRegistry.h"
#include "TmdiCad002.h"
#include "TmdiCad004.h"

void registerCadChapters();

void registerCadChapters()
{
    ChapterRegistry::registerChapter(3, QStringLiteral("TmdiCad002"), [](QWidget* parent) { return new TmdiCad002(parent); });
    ChapterRegistry::registerChapter(6, QStringLiteral("TmdiCad004"), [](QWidget* parent) { return new TmdiCad004(parent); });
}
