// The pieces that several trigger action descriptions share: the translated templates, the
// one-based number of a captured variable, the text of a content-target property change, the
// fade-and-delay suffix, the playback group that a release-all record names and the text of a
// release-all. Pure functions of their arguments and the objects in database 0; translated in
// the context "QObject".
#pragma once

#include <QString>

#include <cstdint>

class TriggerActionData;

// The template translated in "QObject", with the disambiguation when given.
QString actionTr(const char* text, const char* disambiguation = nullptr);
// A captured-variable index as the user counts it (index 0 is variable 1).
QString variableNumberText(std::uint16_t variable);
// Milliseconds or hundredths as seconds in the shortest general form with six significant
// digits (1500 ms and 150 hundredths both read "1.5").
QString secondsFromMilliseconds(std::int64_t milliseconds);
QString secondsFromHundredths(std::int64_t hundredths);

// What a content-target transition changes: the property (1 rotation in 16.16 degrees, 2 and 3
// the X and Y position, 4 blur), its value or variable, the fade and delay with their variables
// and the repeat count (1 once, 0 looping) with its variable.
struct PropertyChange
{
    std::uint16_t property = 0;
    std::int32_t propertyValue = 0;
    std::uint16_t propertyVariable = 0xFFFF;
    std::uint16_t count = 1;
    std::uint16_t countVariable = 0xFFFF;
    std::int32_t fadeTime = 0;
    std::uint16_t fadeVariable = 0xFFFF;
    std::int32_t delay = 0;
    std::uint16_t delayVariable = 0xFFFF;
};

// "Set %1 of %3 to %2" with the property and its value filled, the fade-and-delay suffix and the
// repeat count appended; the "%3" is left for the caller's content-target name.
QString propertySetText(const PropertyChange& change);
// " in 2s after 1s delay", " in 2s", " after 1s delay" or empty; 2147483647 names the variable.
QString fadeDelaySuffix(std::int32_t fadeTime, std::uint16_t fadeVariable, std::int32_t delay,
                        std::uint16_t delayVariable);
// The release-all record's group, or with bit 4 the playback group of the timeline or scene the
// start action starts (-1 when it is missing or for other types).
std::int32_t actionPlaybackGroupId(const TriggerActionData& data);
// "Release all timelines except Lobby in 2.5s" and its kin, chosen by the release flags.
QString releaseAllText(const TriggerActionData& data);
