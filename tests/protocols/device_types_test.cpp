// Device-type names by brand column, screen sizes and the per-type counts.
#include "protocols/device_types.h"

#include <gtest/gtest.h>

#include <map>

namespace {

struct DeviceTypeNameCase
{
    int type;
    int brand;
    bool shortForm;
    const char* expected;
};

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

} // namespace
