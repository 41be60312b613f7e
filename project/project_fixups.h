// The fix-ups that bring a project of an older archive version up to the current object model
// right after its database has been opened: about fifty steps in a fixed order, each run only
// when the loaded version is at or below its threshold. Called by the project-opened hook for
// every existing project (archive version not 0), inside the open's edit transaction; a
// database error passes out and the open rolls everything back.
#pragma once

#include "project/fixup_context.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

class FixtureLibraryAccess;
class FixupServices;
class LegacyStreamedData;

// Told the number of each step as it starts (tests follow the order with it).
using FixupStepObserver = std::function<void(int step)>;

// The number of steps; they are numbered 0 to fixupStepCount - 1.
constexpr int fixupStepCount = 50;

// Whether step runs for a project of the archive version.
bool fixupStepRuns(int step, quint16 archiveVersion);

// Runs the steps, then reports through the services what the older project holds that no step
// converts (the images that themes of version 694 and older stored themselves).
void fixupProject(int dbId, quint16 archiveVersion, LegacyStreamedData& legacy,
                  const QString& projectFolder, TimelineChangeReport* timelineChanges,
                  const FixtureLibraryAccess& fixtureLibrary, FixupServices& services,
                  const FixupStepObserver& observer = {});

// One line per item of the collected data that the steps leave unconverted.
QStringList droppedLegacyData(int dbId, const LegacyStreamedData& legacy);
