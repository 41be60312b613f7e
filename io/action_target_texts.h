// The target and value texts of trigger action descriptions: each names the object or shows the
// number it is given, or, when a captured variable supplies it, says which variable (shown from
// 1). Pure functions of their arguments and the names in database 0; translated in the context
// "QObject", with "???" for a missing object or an unknown kind.
#pragma once

#include <QString>

#include <cstdint>

class TriggerAction;
class TriggerActionData;
class DaliMacro;

QString timelineTargetText(std::uint32_t timelineId, std::uint16_t variable);
QString sceneTargetText(std::uint32_t sceneId, std::uint16_t variable);
QString compositionTargetText(std::uint16_t composition, std::uint16_t variable);
QString adjustmentTargetText(std::uint16_t adjustment, std::uint16_t variable);
QString touchPageText(std::uint16_t page, std::uint16_t variable);
// Kinds: 0 fixture number, 1 fixture id, 2 group number, 3 group id, 4 content target code.
QString fixtureOrGroupTargetText(std::uint8_t kind, std::uint32_t target, std::uint16_t variable);
// The touch station of types 31 to 37 and 53 in its all-devices lower-case form, with the
// variable that gives its number; empty for other types.
QString touchDeviceTargetText(std::int32_t type, const TriggerAction& action, std::uint8_t brand);
// "using last fade time" (code 255), "in 1.4s" or "using variable %1 for timing".
QString daliTimingText(std::uint8_t fadeTimeCode, std::uint16_t variable);

using DaliByteAccessor = std::uint8_t (DaliMacro::*)() const;
using DaliWordAccessor = std::uint16_t (DaliMacro::*)() const;
QString daliByteValueText(const DaliMacro& macro, std::uint16_t variable, DaliByteAccessor value);
// The 16-bit value over 65535 with three decimals.
QString daliFractionValueText(const DaliMacro& macro, std::uint16_t variable,
                              DaliWordAccessor value);
// "-" when the action's value mask lacks the bit; the level bit (0x08) adds the dimming curve
// other than DALI Native.
QString daliMaskedValueText(const TriggerActionData& data, std::uint16_t variable,
                            std::uint8_t maskBit, DaliByteAccessor value);
QString daliColourTemperatureText(const TriggerActionData& data, std::uint16_t variable);

// The Corant formats filled slot by slot: the preset and space; the group or channel, space,
// level and time; the wall, macro or override number.
QString fillCorantPresetText(const TriggerActionData& data, const QString& format);
QString fillCorantLevelText(const TriggerActionData& data, const QString& format);
QString fillCorantNumberText(const TriggerActionData& data, const QString& format);
