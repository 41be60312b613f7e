// User texts of the program's enumerations: tag-set kinds, input and signal states, content-target
// properties, contour types and repeat styles with the summary of a contour's settings, text-change
// behaviours, and the levels and categories of the controller log. Translated in the context
// "QObject" (tag-set kinds: "TagSet::Type") with a disambiguation per table; values outside a
// table give an empty text unless said otherwise.
#pragma once

#include <QString>

#include <cstdint>

class ContourParameters;

// 0 "Occupancy" to 8 "Rotary dial", 10 "Orlume Output", 254 "Custom"; 9 and others empty.
QString tagSetTypeName(int type);
// 0 "Low", 1 "High", 2 "Low Held", 3 "Low Repeat", 4 "Clicked".
QString buttonStateName(int state);
// 0 "None" to 4 "Blur"; "Unknown" for any other value. The texts are made once per process.
const QString& contentTargetPropertyName(int property);
// 0 "Critical" to 5 "Debug".
QString logLevelName(int level);
// 0 "System" to 7 "DALI".
QString logCategoryName(int category);
// 0 "Groups", 1 "Pixel Matrix", 2 "Scene", 3 "DALI"; 4 the long name of device type 4 for the
// brand column.
QString targetCategoryName(int category, std::uint8_t brand);
// State 1 "Signal found"; state 0 "Signal lost" after a signal, else "No signal"; other states
// empty. Lower case unless keepCase.
QString signalStatusText(int state, bool hadSignal, bool keepCase);

// 0 "Linear" to 6 "Bilinear".
QString contourTypeName(int type);
// 0 "None", 1 "Sawtooth", 2 "Triangle".
QString contourRepeatName(int repeat);
// 0 "Immediately", 1 "On Loop", 2 "On Release".
QString textChangeBehaviourName(int value);

// The type name followed by the settings the type uses, for example
// "Linear, Angle 90, Repeat Style Triangle, Repeat Count 2"; empty for a type without a name.
QString contourText(const ContourParameters& contour);
