/*
 * Holds the table of the economic, activity, regional, informant and remarks chapters and enters
 * it into the navigator's registry. ecoChapterRegistrations() owns the one list;
 * registerEcoChapters() walks it and hands over the item, class name, window factory and first
 * field to focus. The chapter code stays in the list and is not passed to the registry.
 */
#include "EcoChapterRegistrations.h"

#include "ChapterRegistry.h"

#include "TmdiAtvG.h"
#include "TmdiAtvH.h"
#include "TmdiAut.h"
#include "TmdiEcoA.h"
#include "TmdiEcoB1.h"
#include "TmdiEcoB2.h"
#include "TmdiEcoB3.h"
#include "TmdiEcoC1.h"
#include "TmdiEcoC2.h"
#include "TmdiEcoC2A.h"
#include "TmdiEcoC3.h"
#include "TmdiEcoD.h"
#include "TmdiEcoE1.h"
#include "TmdiEcoE2.h"
#include "TmdiEcoE3.h"
#include "TmdiEcoF.h"
#include "TmdiObs.h"
#include "TmdiReg.h"

namespace {
// Yields a function that builds a T when called, so no window exists until a chapter is opened. T
// must derive from EcoChapterWindow and take the services and the parent in its constructor.
template <typename T>
std::function<EcoChapterWindow*(const ChapterServices&, QWidget*)> factory()
{
    return [](const ChapterServices& services, QWidget* parent) -> EcoChapterWindow* { return new T(services, parent); };
}
}

const QList<EcoChapterRegistration>& ecoChapterRegistrations()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The code repeats characters 3 to 5 of the focus control: "db0B1VB022" gives "0B1".
    // Item numbers have gaps; 27, for one, is registered with the cadastral chapters, so a new
    // entry must not reuse it.
    static const QList<EcoChapterRegistration> list = {
        {8, QStringLiteral("00A"), QStringLiteral("TmdiEcoA"), QStringLiteral("db00AVA001"), factory<TmdiEcoA>()},
        {10, QStringLiteral("0B1"), QStringLiteral("TmdiEcoB1"), QStringLiteral("db0B1VB022"), factory<TmdiEcoB1>()},
        {11, QStringLiteral("0B2"), QStringLiteral("TmdiEcoB2"), QStringLiteral("db0B2VB031"), factory<TmdiEcoB2>()},
        {12, QStringLiteral("0B3"), QStringLiteral("TmdiEcoB3"), QStringLiteral("db0B3VB038"), factory<TmdiEcoB3>()},
        {14, QStringLiteral("0C1"), QStringLiteral("TmdiEcoC1"), QStringLiteral("dB0C1VC041"), factory<TmdiEcoC1>()},
        {15, QStringLiteral("0C2"), QStringLiteral("TmdiEcoC2"), QStringLiteral("db0C2VC047"), factory<TmdiEcoC2>()},
        {16, QStringLiteral("C2A"), QStringLiteral("TmdiEcoC2A"), QStringLiteral("dbC2AVC052A"), factory<TmdiEcoC2A>()},
        {17, QStringLiteral("0C3"), QStringLiteral("TmdiEcoC3"), QStringLiteral("db0C3VC053"), factory<TmdiEcoC3>()},
        {18, QStringLiteral("00D"), QStringLiteral("TmdiEcoD"), QStringLiteral("db00DVD068"), factory<TmdiEcoD>()},
        {20, QStringLiteral("0E1"), QStringLiteral("TmdiEcoE1"), QStringLiteral("db0E1VE070"), factory<TmdiEcoE1>()},
        {21, QStringLiteral("0E2"), QStringLiteral("TmdiEcoE2"), QStringLiteral("db0E2VE084"), factory<TmdiEcoE2>()},
        {22, QStringLiteral("0E3"), QStringLiteral("TmdiEcoE3"), QStringLiteral("db0E3VE089A"), factory<TmdiEcoE3>()},
        {23, QStringLiteral("00F"), QStringLiteral("TmdiEcoF"), QStringLiteral("db00FVF321"), factory<TmdiEcoF>()},
        {25, QStringLiteral("00G"), QStringLiteral("TmdiAtvG"), QStringLiteral("db00GVG092"), factory<TmdiAtvG>()},
        {26, QStringLiteral("00H"), QStringLiteral("TmdiAtvH"), QStringLiteral("db00HVH098"), factory<TmdiAtvH>()},
        {28, QStringLiteral("REG"), QStringLiteral("TmdiReg"), QStringLiteral("dbREGVR211"), factory<TmdiReg>()},
        {30, QStringLiteral("AUT"), QStringLiteral("TmdiAut"), QStringLiteral("dbAUTNRESP"), factory<TmdiAut>()},
        {31, QStringLiteral("OBS"), QStringLiteral("TmdiObs"), QStringLiteral("dbOBSOBSGERAL"), factory<TmdiObs>()},
    };
    return list;
}

void registerEcoChapters()
{
    for (const EcoChapterRegistration& r : ecoChapterRegistrations()) {
        // The lambda holds its own copy of the factory and returns the window as the ChapterWindow
        // the registry expects.
        ChapterRegistry::registerChapter(
            r.item, r.className,
            [factory = r.factory](const ChapterServices& services, QWidget* parent) -> ChapterWindow* {
                return factory(services, parent);
            },
            r.focusControl);
    }
}
