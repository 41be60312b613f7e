// Device-type names by brand column, screen sizes and the per-type counts.
#include "protocols/device_types.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>

namespace {

struct DeviceTypeNameCase
{
    int type;
    int brand;
    bool shortForm;
    const char* expected;
};

// The case's own fields in the test name: the default print shows the raw bytes, whose text
// pointer and padding change from run to run and so rename the registered tests.
void PrintTo(const DeviceTypeNameCase& c, std::ostream* out)
{
    *out << "type " << c.type << " brand " << c.brand << (c.shortForm ? " short" : " long");
}

class DeviceTypeNames : public ::testing::TestWithParam<DeviceTypeNameCase>
{
};

TEST_P(DeviceTypeNames, GivesTheCellOfTheBrandColumn)
{
    const DeviceTypeNameCase& c = GetParam();
    EXPECT_EQ(deviceTypeName(std::uint8_t(c.type), std::uint8_t(c.brand), c.shortForm),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, DeviceTypeNames,
    ::testing::Values(
        DeviceTypeNameCase{7, 2, false, "BLRZ"}, DeviceTypeNameCase{7, 0, false, "Tessaro Control"},
        DeviceTypeNameCase{7, 0, true, "GNL"}, DeviceTypeNameCase{7, 3, false, "SOV-HRKT"},
        DeviceTypeNameCase{111, 1, false, ""},
        DeviceTypeNameCase{111, 4, false, "Orvest 5\" Touchscreen"},
        DeviceTypeNameCase{111, 5, true, "HOLV 5IN"},
        DeviceTypeNameCase{113, 4, false, "Orvest Remote"},
        DeviceTypeNameCase{3, 255, false, "Controller"},
        DeviceTypeNameCase{0, 255, true, "Controller"},
        DeviceTypeNameCase{118, 255, false, "Device"}, DeviceTypeNameCase{11, 255, false, ""},
        DeviceTypeNameCase{200, 0, false, ""}, DeviceTypeNameCase{0, 0, false, ""},
        DeviceTypeNameCase{1, 9, false, "QDR"}, DeviceTypeNameCase{10, 6, false, "PJQW-3"},
        DeviceTypeNameCase{10, 4, false, "Trevann Orvest Controller"},
        DeviceTypeNameCase{10, 5, true, "Sembrix"}, DeviceTypeNameCase{10, 1, false, ""},
        DeviceTypeNameCase{108, 1, false, "WKR-MUV"}, DeviceTypeNameCase{116, 1, false, "J-PV"},
        DeviceTypeNameCase{100, 0, false, "Local"}, DeviceTypeNameCase{99, 0, false, ""},
        DeviceTypeNameCase{119, 0, false, ""}));

TEST(DeviceTypeNamesShortForm, TheTwoArgumentFormIsShort)
{
    EXPECT_EQ(deviceTypeName(7, 0), QStringLiteral("GNL"));
    EXPECT_EQ(deviceTypeName(112, 0), QStringLiteral("GNV8"));
    EXPECT_EQ(deviceTypeName(112, 0, false), QStringLiteral("Tessaro Vuzez 8"));
}

TEST(DeviceScreenSizes, OnlyTheScreenTypesHaveOne)
{
    EXPECT_EQ(deviceScreenSize(3), QSize(480, 272));
    EXPECT_EQ(deviceScreenSize(116), QSize(480, 272));
    EXPECT_EQ(deviceScreenSize(117), QSize(800, 480));
    EXPECT_EQ(deviceScreenSize(118), QSize(1024, 768));
    for (int type : {0, 1, 7, 111, 255}) {
        EXPECT_FALSE(deviceScreenSize(std::uint8_t(type)).isValid()) << type;
        EXPECT_EQ(deviceScreenSize(std::uint8_t(type)), QSize(-1, -1)) << type;
    }
}

TEST(DeviceScreenSizes, ScreenClassInEitherOrientation)
{
    const struct
    {
        QSize size;
        char screenClass;
    } cases[] = {{{480, 272}, 't'},  {{272, 480}, 't'},  {{800, 480}, 'u'}, {{480, 800}, 'u'},
                 {{1024, 768}, 'v'}, {{768, 1024}, 'v'}, {{640, 480}, 0},   {{}, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(screenClass(c.size), c.screenClass) << c.size.width() << "x" << c.size.height();
}

TEST(DeviceTypeCounts, EveryTypeAnswersItsCountsAndOthersNone)
{
    const std::map<int, int> inputs = {{1, 8}, {101, 8}, {108, 8}, {7, 2}, {102, 4}};
    const std::map<int, int> outputs = {{7, 2}, {102, 4}, {103, 8}};
    const std::map<int, int> dmxOutputs = {{101, 1},  {102, 1},  {103, 1},
                                           {109, 20}, {110, 10}, {114, 4}};
    const std::map<int, int> daliBuses = {{106, 1}, {115, 4}};
    const auto expected = [](const std::map<int, int>& table, int type) {
        const auto found = table.find(type);
        return found == table.end() ? 0 : found->second;
    };
    for (int type = 0; type < 256; ++type) {
        const auto code = std::uint8_t(type);
        EXPECT_EQ(DeviceTypes::inputCount(code), expected(inputs, type)) << type;
        EXPECT_EQ(DeviceTypes::outputCount(code), expected(outputs, type)) << type;
        EXPECT_EQ(remoteDeviceDmxOutputCount(code), expected(dmxOutputs, type)) << type;
        EXPECT_EQ(DeviceTypes::daliBusCount(code), expected(daliBuses, type)) << type;
    }
}

TEST(DeviceTypeNamesWithSuffix, LongNameThenTheText)
{
    EXPECT_EQ(deviceTypeNameWithSuffix(QStringLiteral("Lobby"), 7, 0),
              QStringLiteral("Tessaro Control (Lobby)"));
    EXPECT_EQ(deviceTypeNameWithSuffix(QStringLiteral("2"), 101, 1), QStringLiteral("MUV 80 (2)"));
}

TEST(DeviceTypeBrands, NamesKeysAndParsing)
{
    const char* names[] = {"Veloran", "Quarne", "Brisol", "Halvik", "Trevann", "Orlume"};
    const char* keys[] = {"veloran", "selvane", "brisol", "halvik", "trevann", "nimbra"};
    for (int brand = 0; brand < 6; ++brand) {
        EXPECT_EQ(DeviceTypes::brandName(std::uint8_t(brand)), QString(names[brand]));
        EXPECT_EQ(DeviceTypes::manufacturerKey(std::uint8_t(brand)), QString(keys[brand]));
        EXPECT_EQ(DeviceTypes::parseBrandName(QString(names[brand])), brand);
    }
    EXPECT_EQ(DeviceTypes::brandName(255), QStringLiteral("Unknown"));
    EXPECT_EQ(DeviceTypes::brandName(6), QStringLiteral("Veloran"));
    EXPECT_EQ(DeviceTypes::manufacturerKey(255), QStringLiteral("veloran"));
    EXPECT_EQ(DeviceTypes::parseBrandName(QStringLiteral("orlume")), 0); // case-sensitive
    EXPECT_EQ(DeviceTypes::parseBrandName(QString()), 0);
    EXPECT_EQ(DeviceTypes::parseManufacturerName(QStringLiteral("Veloran Controls")), 0);
    EXPECT_EQ(DeviceTypes::parseManufacturerName(QStringLiteral("Selvane")), 1);
    EXPECT_EQ(DeviceTypes::parseManufacturerName(QStringLiteral("Trevann Connectivity")), 4);
    EXPECT_EQ(DeviceTypes::parseManufacturerName(QStringLiteral("Orlume")), 5);
    EXPECT_EQ(DeviceTypes::parseManufacturerName(QStringLiteral("Brisol")), 0);
}

TEST(DeviceTypeCodes, ModelNamesInAnyCaseAndSpacing)
{
    const std::pair<const char*, int> cases[] = {
        {"MUV 80", 101},  {"muv 80", 101}, {"QDR X", 2},    {" q d r ", 1},        {"KTB", 1},
        {"Corvo Pro", 5}, {"zrm+", 5},     {"GNL", 7},      {"pjqw-3", 10},        {"MUV\t08", 103},
        {"TQX", 106},     {"ZAF", 107},    {"WKQ", 116},    {"J-PV 5", 117},       {"wkq8", 118},
        {"GNV5", 111},    {"ZAZO", 113},   {"MUV G4", 114}, {"MUV D4", 115},       {"FQW 20", 109},
        {"", 0},          {"WKQ 9", 0},    {"QDR-X", 0},    {"Tessaro Control", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(DeviceTypes::parseTypeCode(QString::fromUtf8(c.first)), c.second) << c.first;
}

TEST(DeviceTypeFirmware, ImagesByTypeAndVariant)
{
    struct Case
    {
        int type, variant;
        const char* image;
    } cases[] = {{2, 4, "qdrx.app"},
                 {2, 0, "qdrx.app"},
                 {2, 5, ""},
                 {101, 2, "muv2.app"},
                 {101, 1, "muv.app"},
                 {103, 3, ""},
                 {1, 1, "qdr.app"},
                 {1, 2, ""},
                 {3, 1, "wkr.app"},
                 {4, 3, "zrm.app"},
                 {4, 4, ""},
                 {5, 4, "zrm.app"},
                 {5, 5, ""},
                 {104, 1, "hju.app"},
                 {107, 1, "hju.app"},
                 {107, 0, ""},
                 {105, 1, "muva.app"},
                 {106, 2, "muvd.app"},
                 {106, 3, ""},
                 {108, 1, "ygn.app"},
                 {110, 1, "fqw.app"},
                 {111, 1, "gnv.app"},
                 {112, 2, ""},
                 {113, 1, ""},
                 {114, 1, "muvg4.app"},
                 {115, 1, "muvd4.app"},
                 {116, 1, "wkq-legacy.app"},
                 {117, 1, "wkq.app"},
                 {118, 1, "wkq.app"},
                 {7, 1, ""},
                 {0, 1, ""},
                 {6, 1, ""},
                 {200, 1, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(DeviceTypes::firmwareImageName(std::uint8_t(c.type), c.variant), QString(c.image))
            << c.type << "/" << c.variant;
}

TEST(DeviceTypeScreens, SizesInEitherOrientation)
{
    EXPECT_EQ(DeviceTypes::typeForScreenSize(QSize(480, 272)), 116);
    EXPECT_EQ(DeviceTypes::typeForScreenSize(QSize(272, 480)), 116);
    EXPECT_EQ(DeviceTypes::typeForScreenSize(QSize(480, 800)), 117);
    EXPECT_EQ(DeviceTypes::typeForScreenSize(QSize(1024, 768)), 118);
    EXPECT_EQ(DeviceTypes::typeForScreenSize(QSize(1280, 800)), 0);
    EXPECT_EQ(DeviceTypes::screenSizeName(QSize(272, 480), 0), QStringLiteral("WKR/WKQ"));
    EXPECT_EQ(DeviceTypes::screenSizeName(QSize(480, 272), 1), QStringLiteral("RWFA/J-PV"));
    EXPECT_EQ(DeviceTypes::screenSizeName(QSize(480, 272), 255),
              QStringLiteral("Controller/Device"));
    EXPECT_EQ(DeviceTypes::screenSizeName(QSize(800, 480), 1), QStringLiteral("J-PV5"));
    EXPECT_EQ(DeviceTypes::screenSizeName(QSize(768, 1024), 0), QStringLiteral("WKQ 8"));
    EXPECT_EQ(DeviceTypes::screenSizeName(QSize(), 0), QString());
}

// Every type against the sets as ranges.
TEST(DeviceTypeSets, MembershipOfEveryCode)
{
    const auto in = [](int type, std::initializer_list<std::pair<int, int>> ranges) {
        for (const auto& range : ranges) {
            if (type >= range.first && type <= range.second)
                return true;
        }
        return false;
    };
    for (int type = 0; type < 256; ++type) {
        const auto code = std::uint8_t(type);
        SCOPED_TRACE(type);
        EXPECT_EQ(DeviceTypes::isController(code), in(type, {{1, 10}}));
        EXPECT_EQ(DeviceTypes::isClassicController(code), in(type, {{1, 6}, {8, 9}}));
        EXPECT_EQ(DeviceTypes::isGnlOrPjqw(code), in(type, {{7, 7}, {10, 10}}));
        EXPECT_EQ(DeviceTypes::isWkqRemote(code), in(type, {{116, 118}}));
        EXPECT_EQ(DeviceTypes::isRemoteDevice(code), in(type, {{101, 118}}));
        EXPECT_EQ(DeviceTypes::isRemoteDeviceExceptGnv(code), in(type, {{101, 110}, {114, 118}}));
        EXPECT_EQ(DeviceTypes::isGnvOrMuvG4D4(code), in(type, {{111, 115}}));
        EXPECT_EQ(DeviceTypes::isIoRemote(code), in(type, {{101, 110}, {114, 115}}));
        EXPECT_EQ(DeviceTypes::isNotIoRemote(code), !in(type, {{101, 110}, {114, 115}}));
        EXPECT_EQ(DeviceTypes::isPhysicalDevice(code), in(type, {{1, 10}, {101, 112}, {114, 118}}));
    }
}

TEST(DeviceTypeCounts, PortsButtonsAndVariantTests)
{
    const std::map<int, int> ports = {{1, 2}, {7, 2}, {10, 2}, {109, 20}, {110, 10}, {114, 4}};
    const std::map<int, int> buttons = {{104, 8}, {107, 16}};
    for (int type = 0; type < 256; ++type) {
        const auto found = ports.find(type);
        EXPECT_EQ(DeviceTypes::portCount(std::uint8_t(type)),
                  found == ports.end() ? 0 : found->second);
        const auto button = buttons.find(type);
        EXPECT_EQ(DeviceTypes::buttonCount(std::uint8_t(type)),
                  button == buttons.end() ? 0 : button->second);
    }
    for (int variant = 0; variant < 8; ++variant) {
        EXPECT_EQ(DeviceTypes::variantTest(5, variant), variant == 2 || variant == 4);
        EXPECT_EQ(DeviceTypes::variantTest(4, variant), variant > 1);
        EXPECT_EQ(DeviceTypes::variantTest(2, variant), variant > 3);
        EXPECT_FALSE(DeviceTypes::variantTest(1, variant));
        EXPECT_FALSE(DeviceTypes::variantTest(101, variant));
    }
}

} // namespace
