// The one line that tells the user what a trigger action does ("Release all timelines except
// Lobby in 2.5s and then start Intro", "Recall DALI scene 4 on group 2 on Interface 1 in
// 1.4s"), built from the stored action in database 0. Values that a captured variable supplies
// are named as such. Translated in the context "QObject"; unknown codes fall back to "???" or an
// empty part, never fail. Every line is filled in one pass, so names holding "%1" stay as they
// are.
#pragma once

#include <QString>

#include <cstdint>

// Empty when the id names no trigger action. brand selects the device-type names (255 generic).
QString describeTriggerAction(std::uint32_t actionId, std::uint8_t brand);
