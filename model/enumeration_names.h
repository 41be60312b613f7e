// User texts of enumerations that the model's readers show live: contour types and repeat styles
// with the summary of a contour's settings, and the text-change behaviours. Translated in the
// context "QObject" with a disambiguation per table; values outside a table give an empty text.
#pragma once

#include <QString>

class ContourParameters;

// 0 "Linear" to 6 "Bilinear".
QString contourTypeName(int type);
// 0 "None", 1 "Sawtooth", 2 "Triangle".
QString contourRepeatName(int repeat);
// 0 "Immediately", 1 "On Loop", 2 "On Release".
QString textChangeBehaviourName(int value);

// The type name followed by the settings the type uses, for example
// "Linear, Angle 90, Repeat Style Triangle, Repeat Count 2"; empty for a type without a name.
QString contourText(const ContourParameters& contour);
