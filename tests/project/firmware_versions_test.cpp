#include "project/firmware_versions.h"

#include <gtest/gtest.h>

namespace {

struct FirmwareCase
{
    std::uint8_t type;
    SoftwareVersion current;
};

const FirmwareCase firmwareCases[] = {
    {101, {2, 8, 0, 0}},  {102, {2, 8, 0, 0}},  {103, {2, 8, 0, 0}},  {104, {2, 8, 0, 0}},
    {105, {2, 8, 0, 0}},  {106, {2, 15, 2, 0}}, {107, {2, 8, 0, 0}},  {108, {2, 15, 2, 0}},
    {109, {2, 15, 1, 0}}, {110, {2, 15, 1, 0}}, {111, {2, 0, 3, 0}},  {112, {2, 0, 3, 0}},
    {113, {2, 0, 3, 0}},  {114, {2, 15, 1, 0}}, {115, {2, 15, 5, 0}}, {116, {2, 15, 1, 0}},
    {117, {2, 15, 1, 0}}, {118, {2, 15, 1, 0}},
};

bool sameBytes(const SoftwareVersion& a, const SoftwareVersion& b)
{
    return a.major == b.major && a.minor == b.minor && a.patch == b.patch && a.release == b.release;
}

TEST(FirmwareVersions, TheShippedVersionOfEachRemoteDeviceType)
{
    for (const FirmwareCase& c : firmwareCases) {
        SCOPED_TRACE(int(c.type));
        EXPECT_TRUE(sameBytes(currentFirmwareVersion(c.type), c.current));
        EXPECT_TRUE(isCurrentFirmwareVersion(c.type, c.current));
        for (int byte = 0; byte < 4; ++byte) {
            SoftwareVersion newer = c.current;
            std::uint8_t* parts[] = {&newer.major, &newer.minor, &newer.patch, &newer.release};
            ++*parts[byte];
            EXPECT_FALSE(isCurrentFirmwareVersion(c.type, newer)) << byte;
        }
        EXPECT_FALSE(isCurrentFirmwareVersion(c.type, SoftwareVersion()));
    }
}

TEST(FirmwareVersions, TouchStationsRunTheApplicationsOwnRelease)
{
    EXPECT_TRUE(isCurrentFirmwareVersion(111, SoftwareVersion(2, 0, 3, 0)));
    EXPECT_FALSE(isCurrentFirmwareVersion(111, SoftwareVersion(2, 0, 3, 1)));
}

TEST(FirmwareVersions, OtherTypesAreAlwaysCurrent)
{
    for (int type : {0, 1, 5, 10, 100, 119, 200, 255}) {
        SCOPED_TRACE(type);
        EXPECT_TRUE(sameBytes(currentFirmwareVersion(std::uint8_t(type)), SoftwareVersion()));
        EXPECT_TRUE(isCurrentFirmwareVersion(std::uint8_t(type), SoftwareVersion(9, 9, 9, 9)));
        EXPECT_TRUE(isCurrentFirmwareVersion(std::uint8_t(type), SoftwareVersion()));
    }
}

} // namespace
