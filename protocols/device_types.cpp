#include "protocols/device_types.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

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

const char* const brandNames[deviceTypeBrandColumns] = {"Veloran", "Quarne",  "Brisol",
                                                        "Halvik",  "Trevann", "Orlume"};
const char* const manufacturerKeys[deviceTypeBrandColumns] = {"veloran", "selvane", "brisol",
                                                              "halvik",  "trevann", "nimbra"};

// Model names (upper case, without white space) as discovery replies and cloud records give them.
const std::pair<const char*, std::uint8_t> modelCodes[] = {
    {"QDR", 1},     {"KTB", 1},     {"QDRX", 2},    {"KTBX", 2},     {"WKR", 3},     {"RWFA", 3},
    {"ZRM", 4},     {"CORVO", 4},   {"ZRM+", 5},    {"CORVOPRO", 5}, {"GNL", 7},     {"PJQW-3", 10},
    {"MUV80", 101}, {"MUV44", 102}, {"MUV08", 103}, {"HJU", 104},    {"MUVA", 105},  {"MUVD", 106},
    {"TQX", 106},   {"HJV", 107},   {"ZAF", 107},   {"YGN", 108},    {"FQW20", 109}, {"FQW10", 110},
    {"GNV5", 111},  {"GNV8", 112},  {"ZAZO", 113},  {"MUVG4", 114},  {"MUVD4", 115}, {"WKQ", 116},
    {"J-PV", 116},  {"WKQ5", 117},  {"J-PV5", 117}, {"WKQ8", 118},   {"J-PV8", 118}};

// The firmware image of the types that have one only for hardware variant 1.
const char* firstVariantImage(std::uint8_t type)
{
    switch (type) {
    case 1:
        return "qdr.app";
    case 3:
        return "wkr.app";
    case 104:
    case 107:
        return "hju.app";
    case 105:
        return "muva.app";
    case 108:
        return "ygn.app";
    case 109:
    case 110:
        return "fqw.app";
    case 111:
    case 112:
        return "gnv.app";
    case 114:
        return "muvg4.app";
    case 115:
        return "muvd4.app";
    case 116:
        return "wkq-legacy.app";
    case 117:
    case 118:
        return "wkq.app";
    default:
        return nullptr;
    }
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

QString deviceTypeNameWithSuffix(const QString& text, std::uint8_t type, std::uint8_t brand)
{
    return deviceTypeName(type, brand, false) + QLatin1String(" (") + text + QLatin1Char(')');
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

char screenClass(const QSize& size)
{
    switch (DeviceTypes::typeForScreenSize(size)) {
    case 116:
        return 't';
    case 117:
        return 'u';
    case 118:
        return 'v';
    default:
        return 0;
    }
}

int remoteDeviceDaliInterfaceCount(std::uint8_t type)
{
    return DeviceTypes::daliBusCount(type);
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

int portCount(std::uint8_t type)
{
    switch (type) {
    case 1:
    case 7:
    case 10:
        return 2;
    case 109:
    case 110:
    case 114:
        return remoteDeviceDmxOutputCount(type); // each DMX output is a port
    default:
        return 0;
    }
}

int buttonCount(std::uint8_t type)
{
    switch (type) {
    case 104:
        return 8;
    case 107:
        return 16;
    default:
        return 0;
    }
}

QString brandName(std::uint8_t brand)
{
    if (brand == noBrand)
        return QCoreApplication::translate("DeviceTypes", "Unknown");
    return QLatin1String(brandNames[brand < deviceTypeBrandColumns ? brand : 0]);
}

QString manufacturerKey(std::uint8_t brand)
{
    return QLatin1String(manufacturerKeys[brand < deviceTypeBrandColumns ? brand : 0]);
}

std::uint8_t parseBrandName(const QString& text)
{
    for (int brand = 0; brand < deviceTypeBrandColumns; ++brand) {
        if (text == QLatin1String(brandNames[brand]))
            return std::uint8_t(brand);
    }
    return 0;
}

std::uint8_t parseManufacturerName(const QString& text)
{
    static const std::pair<const char*, std::uint8_t> manufacturers[] = {
        {"Veloran Controls", 0}, {"Selvane", 1}, {"Trevann Connectivity", 4}, {"Orlume", 5}};
    for (const auto& manufacturer : manufacturers) {
        if (text == QLatin1String(manufacturer.first))
            return manufacturer.second;
    }
    return 0;
}

std::uint8_t parseTypeCode(const QString& text)
{
    QString code;
    for (const QChar c : text) {
        if (!c.isSpace())
            code += c.toUpper();
    }
    for (const auto& model : modelCodes) {
        if (code == QLatin1String(model.first))
            return model.second;
    }
    return 0;
}

QString firmwareImageName(std::uint8_t type, int variant)
{
    const char* name = nullptr;
    switch (type) {
    case 2:
        name = variant < 5 ? "qdrx.app" : nullptr;
        break;
    case 4:
        name = variant <= 3 ? "zrm.app" : nullptr;
        break;
    case 5:
        name = variant <= 4 ? "zrm.app" : nullptr;
        break;
    case 101:
    case 102:
    case 103:
        name = variant == 1 ? "muv.app" : variant == 2 ? "muv2.app" : nullptr;
        break;
    case 106:
        name = variant <= 2 ? "muvd.app" : nullptr;
        break;
    default:
        name = variant == 1 ? firstVariantImage(type) : nullptr;
        break;
    }
    return name ? QLatin1String(name) : QString();
}

bool variantTest(std::uint8_t type, int variant)
{
    switch (type) {
    case 5:
        return variant == 2 || variant == 4;
    case 4:
        return variant > 1;
    case 2:
        return variant > 3;
    default:
        return false;
    }
}

std::uint8_t typeForScreenSize(const QSize& size)
{
    const QSize landscape(std::max(size.width(), size.height()),
                          std::min(size.width(), size.height()));
    for (std::uint8_t type : {std::uint8_t(116), std::uint8_t(117), std::uint8_t(118)}) {
        if (deviceScreenSize(type) == landscape)
            return type;
    }
    return 0;
}

QString screenSizeName(const QSize& size, std::uint8_t brand)
{
    const std::uint8_t type = typeForScreenSize(size);
    if (type == 0)
        return QString();
    if (type == 116)
        return deviceTypeName(3, brand, false) + QLatin1Char('/') +
               deviceTypeName(116, brand, false);
    return deviceTypeName(type, brand, false);
}

bool isController(std::uint8_t type)
{
    return type >= 1 && type <= 10;
}

bool isClassicController(std::uint8_t type)
{
    return (type >= 1 && type <= 6) || type == 8 || type == 9;
}

bool isGnlOrPjqw(std::uint8_t type)
{
    return type == 7 || type == 10;
}

bool isWkqRemote(std::uint8_t type)
{
    return type >= 116 && type <= 118;
}

bool isRemoteDevice(std::uint8_t type)
{
    return type >= 101 && type <= 118;
}

bool isRemoteDeviceExceptGnv(std::uint8_t type)
{
    return (type >= 101 && type <= 110) || (type >= 114 && type <= 118);
}

bool isGnvOrMuvG4D4(std::uint8_t type)
{
    return type >= 111 && type <= 115;
}

bool isIoRemote(std::uint8_t type)
{
    return (type >= 101 && type <= 110) || type == 114 || type == 115;
}

bool isNotIoRemote(std::uint8_t type)
{
    return !isIoRemote(type);
}

bool isPhysicalDevice(std::uint8_t type)
{
    return isController(type) || (type >= 101 && type <= 112) || (type >= 114 && type <= 118);
}

} // namespace DeviceTypes
