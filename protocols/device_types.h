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
// The long model name, then " (", the text and ")".
QString deviceTypeNameWithSuffix(const QString& text, std::uint8_t type, std::uint8_t brand);

// The screen of a device type (width by height), an invalid size (-1 by -1) for types without
// one.
QSize deviceScreenSize(std::uint8_t type);
// The screen-class letter of a station screen size in either orientation: 't' for 480 by 272,
// 'u' for 800 by 480, 'v' for 1024 by 768, 0 for any other size.
char screenClass(const QSize& size);

// The number of DMX outputs of a remote device type.
int remoteDeviceDmxOutputCount(std::uint8_t type);
// The DALI interfaces a remote device brings: 1 for a MUV D (106), 4 for a MUV D4 (115), else 0.
int remoteDeviceDaliInterfaceCount(std::uint8_t type);

namespace DeviceTypes {

// The brand column that selects the generic names.
constexpr std::uint8_t noBrand = 255;

// Inputs, outputs, DALI buses, ports and buttons of a device type; 0 for every type that has
// none.
int inputCount(std::uint8_t type);
int outputCount(std::uint8_t type);
int daliBusCount(std::uint8_t type);
int portCount(std::uint8_t type);
int buttonCount(std::uint8_t type);

// "Veloran" ... "Orlume" for brands 0 to 5, "Unknown" for 255, brand 0's name otherwise.
QString brandName(std::uint8_t brand);
// The lower-case manufacturer key of a brand ("veloran" ... "nimbra"); brand 0's otherwise.
QString manufacturerKey(std::uint8_t brand);
// The brand of a brand name or of a manufacturer name (case-sensitive); 0 for any other text.
std::uint8_t parseBrandName(const QString& text);
std::uint8_t parseManufacturerName(const QString& text);
// The type code of a model name as discovery replies and cloud records spell it (any case,
// white space ignored: "MUV 80" and "muv80" are 101); 0 for an unknown name.
std::uint8_t parseTypeCode(const QString& text);

// The file name of the device's firmware application for a hardware variant, or empty.
QString firmwareImageName(std::uint8_t type, int variant);
// Whether a hardware variant of a type has the feature that the configuration pages test for.
bool variantTest(std::uint8_t type, int variant);

// The touch-screen type of a screen size (either orientation) and its display name; type 0 and
// an empty name for other sizes.
std::uint8_t typeForScreenSize(const QSize& size);
QString screenSizeName(const QSize& size, std::uint8_t brand);

// Type sets.
bool isController(std::uint8_t type);            // 1 to 10
bool isClassicController(std::uint8_t type);     // 1 to 6, 8, 9
bool isGnlOrPjqw(std::uint8_t type);             // 7, 10
bool isWkqRemote(std::uint8_t type);             // 116 to 118
bool isRemoteDevice(std::uint8_t type);          // 101 to 118
bool isRemoteDeviceExceptGnv(std::uint8_t type); // 101 to 110, 114 to 118
bool isGnvOrMuvG4D4(std::uint8_t type);          // 111 to 115
bool isIoRemote(std::uint8_t type);              // 101 to 110, 114, 115
bool isNotIoRemote(std::uint8_t type);           // every other type
bool isPhysicalDevice(std::uint8_t type);        // 1 to 10, 101 to 112, 114 to 118

} // namespace DeviceTypes
