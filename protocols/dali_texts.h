// The user texts of stored DALI commands: command kinds, relative-level commands, the eDALI
// sensor commands, dimming curves and the text of a DALI address. Translated in the context
// "Dali"; a value without a text gives "Unknown". Trigger-action descriptions and the DALI
// pages show them.
#pragma once

#include <QString>

#include <cstdint>

namespace Dali {

// "Direct Level" ... "Set RGBWA Colour" for kinds 0 to 9, "Timing" for 10.
QString txCommandName(int kind);
// "Off", "Fade up", ... "Step up and on" for 0 to 8.
QString relativeLevelCommandName(int command);
// 112 "Set light regulation point", 117 and 118 the luminance-value switches.
QString lightSensorCommandName(int command);
// "Off" ... "Motion Detected" for 101 to 108.
QString motionCommandName(int command);
// 119 and 120: the motion-event switches.
QString motionSensorCommandName(int command);
// 0 "DALI Native", 1 "Linear".
QString dimmingCurveName(int curve);

// The format with its "%1" filled with the address: the address byte in the low eight bits
// (top bits 01 short address shown from 1, 10 group shown from 0, 11 all ballasts, 00 leaves
// the format unchanged), bit 8 for "any address" / "any group"; a variable index other than
// 0xFFFF names the variable (shown from 1) in place of the number.
QString addressText(const QString& format, std::uint16_t address, std::uint16_t variable = 0xFFFF);

} // namespace Dali
