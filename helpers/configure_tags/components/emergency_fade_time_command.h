// The undo step of an emergency tag set's entering or exiting fade time: the edited milliseconds
// cut to whole seconds, merging successive edits of one tag set.
#pragma once

#include <QString>

#include <chrono>
#include <memory>

class ArchiveCommand;
class EmergencyTagSet;

using EmergencyFadeTimeGetter = std::chrono::seconds (EmergencyTagSet::*)() const;
using EmergencyFadeTimeSetter = void (EmergencyTagSet::*)(std::chrono::seconds);

std::unique_ptr<ArchiveCommand> makeEmergencyFadeTimeCommand(int tagSetId, int milliseconds,
                                                             EmergencyFadeTimeGetter getter,
                                                             EmergencyFadeTimeSetter setter,
                                                             const QString& text);
