// The device-type vocabulary of the product line: the display names of every controller (codes
// 0 to 10, 0 being "none") and remote device (codes 100 to 118) in each branded edition, their
// screen sizes and their input, output and bus counts. Project objects, device helpers,
// browser models and the script API ask it; the tables are fixed.
//
// Brand columns: 0 "Veloran", 1 "Quarne", 2 "Brisol", 3 "Halvik", 4 "Trevann", 5 "Orlume";
// 255 asks for the generic names ("Controller", "Device").
#pragma once

#include <QSize>
#include <QString>

#include <cstdint>

// The model name of a device type in a brand column: the long name unless shortForm is set or
// the cell has no long name. Columns above 5 (other than 255) read column 0; types outside the
// tables give an empty text.
QString deviceTypeName(std::uint8_t type, std::uint8_t brand, bool shortForm);
// The short model name.
QString deviceTypeName(std::uint8_t type, std::uint8_t brand);

// The screen of a device type (width by height), an invalid size (-1 by -1) for types without
// one.
QSize deviceScreenSize(std::uint8_t type);

// The number of DMX outputs of a remote device type.
int remoteDeviceDmxOutputCount(std::uint8_t type);

namespace DeviceTypes {

// The brand column that selects the generic names.
constexpr std::uint8_t noBrand = 255;

// Inputs, outputs and DALI buses of a device type; 0 for every type that has none.
int inputCount(std::uint8_t type);
int outputCount(std::uint8_t type);
int daliBusCount(std::uint8_t type);

} // namespace DeviceTypes
