#include "protocols/device_types.h"

#include <QCoreApplication>

namespace {

constexpr int deviceTypeBrandColumns = 6;

struct DeviceTypeNameCell
{
    const char* shortName;
    const char* longName;
};

using DeviceTypeNameRow = DeviceTypeNameCell[deviceTypeBrandColumns];

// Controllers 0 to 10.
const DeviceTypeNameRow controllerTypeNames[] = {
    {},
    {{"QDR", ""}, {"KTB", ""}},
    {{"QDR X", ""}, {"KTB X", ""}},
    {{"WKR", ""}, {"RWFA", ""}},
    {{"ZRM", ""}, {"Corvo", ""}},
    {{"ZRM+", ""}, {"Corvo Pro", ""}},
    {{"WKQ", ""}, {"J-PV", ""}},
    {{"GNL", "Tessaro Control"}, {"GNL", ""}, {"BLRZ", ""}, {"SOV-HRKT", ""}},
    {{"WKQ 5", ""}, {"J-PV5", ""}},
    {{"WKQ 8", ""}, {"J-PV8", ""}},
    {{"PJQW-3", ""},
     {},
     {},
     {},
     {"Orvest", "Trevann Orvest Controller"},
     {"Sembrix", "Orlume Sembrix Controller"}},
};

// Remote devices 100 to 118.
const DeviceTypeNameRow remoteTypeNames[] = {
    {{"Local", ""}, {"Local", ""}},
    {{"MUV 80", ""}, {"MUV 80", ""}},
    {{"MUV 44", ""}, {"MUV 44", ""}},
    {{"MUV 08", ""}, {"MUV 08", ""}},
    {{"HJU", ""}, {"HJU", ""}},
    {{"MUV A", ""}, {"MUV A", ""}},
    {{"MUV D", ""}, {"MUV D", ""}},
    {{"HJV", ""}, {"HJV", ""}},
    {{"YGN", ""}, {"WKR-MUV", ""}},
    {{"FQW 20", ""}, {"FQW 20", ""}},
    {{"FQW 10", ""}, {"FQW 10", ""}},
    {{"GNV5", "Tessaro Doder 5"},
     {},
     {},
     {},
     {"HOLV 5IN", "Orvest 5\" Touchscreen"},
     {"HOLV 5IN", "Orvest 5\" Touchscreen"}},
    {{"GNV8", "Tessaro Vuzez 8"},
     {},
     {},
     {},
     {"HOLV 8IN", "Orvest 8\" Touchscreen"},
     {"HOLV 8IN", "Orvest 8\" Touchscreen"}},
    {{"ZAZO", "Tessaro Dodud Uvo"}, {}, {}, {}, {"Orvest Remote", ""}, {"Orvest Remote", ""}},
    {{"MUV G4", ""}, {"MUV G4", ""}},
    {{"MUV D4", ""}, {"MUV D4", ""}},
    {{"WKQ", ""}, {"J-PV", ""}},
    {{"WKQ 5", ""}, {"J-PV5", ""}},
    {{"WKQ 8", ""}, {"J-PV8", ""}},
};

constexpr std::uint8_t lastControllerType = 10;
constexpr std::uint8_t firstRemoteType = 100;
constexpr std::uint8_t lastRemoteType = 118;

static_assert(sizeof(controllerTypeNames) / sizeof(controllerTypeNames[0]) ==
                  lastControllerType + 1,
              "one name row per controller type");
static_assert(sizeof(remoteTypeNames) / sizeof(remoteTypeNames[0]) ==
                  lastRemoteType - firstRemoteType + 1,
              "one name row per remote device type");

bool isControllerTypeCode(std::uint8_t type)
{
    return type <= lastControllerType;
}

bool isRemoteTypeCode(std::uint8_t type)
{
    return type >= firstRemoteType && type <= lastRemoteType;
}

QString cellText(const char* text)
{
    return text != nullptr ? QString::fromUtf8(text) : QString();
}

} // namespace

QString deviceTypeName(std::uint8_t type, std::uint8_t brand, bool shortForm)
{
    if (brand == DeviceTypes::noBrand) {
        if (isControllerTypeCode(type))
            return QCoreApplication::translate("DeviceTypes", "Controller");
        if (isRemoteTypeCode(type))
            return QCoreApplication::translate("DeviceTypes", "Device");
        return QString();
    }
    const int column = brand < deviceTypeBrandColumns ? brand : 0;
    const DeviceTypeNameCell* cell = nullptr;
    if (isControllerTypeCode(type))
        cell = &controllerTypeNames[type][column];
    else if (isRemoteTypeCode(type))
        cell = &remoteTypeNames[type - firstRemoteType][column];
    if (cell == nullptr)
        return QString();
    const QString longName = cellText(cell->longName);
    if (shortForm || longName.isEmpty())
        return cellText(cell->shortName);
    return longName;
}

QString deviceTypeName(std::uint8_t type, std::uint8_t brand)
{
    return deviceTypeName(type, brand, true);
}

QSize deviceScreenSize(std::uint8_t type)
{
    switch (type) {
    case 3:
    case 116:
        return QSize(480, 272);
    case 117:
        return QSize(800, 480);
    case 118:
        return QSize(1024, 768);
    default:
        return QSize();
    }
}

int remoteDeviceDmxOutputCount(std::uint8_t type)
{
    switch (type) {
    case 101:
    case 102:
    case 103:
        return 1;
    case 109:
        return 20;
    case 110:
        return 10;
    case 114:
        return 4;
    default:
        return 0;
    }
}

namespace DeviceTypes {

int inputCount(std::uint8_t type)
{
    switch (type) {
    case 1:
    case 101:
    case 108:
        return 8;
    case 7:
        return 2;
    case 102:
        return 4;
    default:
        return 0;
    }
}

int outputCount(std::uint8_t type)
{
    switch (type) {
    case 7:
        return 2;
    case 102:
        return 4;
    case 103:
        return 8;
    default:
        return 0;
    }
}

int daliBusCount(std::uint8_t type)
{
    switch (type) {
    case 106:
        return 1;
    case 115:
        return 4;
    default:
        return 0;
    }
}

} // namespace DeviceTypes
