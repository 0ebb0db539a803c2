#pragma once

#include <QList>
#include <QString>

#include <functional>

class EcoChapterWindow;
struct ChapterServices;
class QWidget;

// The navigator's entries of the economic, activity, regional, informant and remarks chapters.
struct EcoChapterRegistration {
    int item;              // outline item
    QString code;          // chapter code: characters 3 to 5 of the fields' names
    QString className;
    QString focusControl;  // focused on arrival
    std::function<EcoChapterWindow*(const ChapterServices& services, QWidget* parent)> factory;
};

const QList<EcoChapterRegistration>& ecoChapterRegistrations();
// Enters every chapter above into the navigator's chapter table.
void registerEcoChapters();
