#include "io_modules/io_m_api_names.h"

#include <gtest/gtest.h>

namespace {

TEST(IoMApiNames, NamespaceNamesOfEverySupportedVersion)
{
    const SoftwareVersion versions[] = {{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0}, {2, 2, 1},
                                        {2, 3, 0}, {2, 4, 0}, {2, 5, 0}, {2, 6, 0}, {2, 7, 0}};
    const char* names[] = {"iomodulesV100", "iomodulesV200", "iomodulesV210", "iomodulesV220",
                           "iomodulesV221", "iomodulesV230", "iomodulesV240", "iomodulesV250",
                           "iomodulesV260", "iomodulesV270"};
    for (std::size_t i = 0; i < std::size(versions); ++i)
        EXPECT_EQ(ioModuleApiNamespaceName(versions[i]), QLatin1String(names[i]));
    // No leading zeros, no separators, the fourth byte ignored.
    EXPECT_EQ(ioModuleApiNamespaceName({12, 0, 255, 0x45}), QStringLiteral("iomodulesV120255"));
    // A pre-release names the same tables as its release.
    EXPECT_EQ(ioModuleApiNamespaceName(SoftwareVersion::parse(QStringLiteral("2.7 RC1"))),
              QStringLiteral("iomodulesV270"));
    EXPECT_EQ(controllerApiNamespaceName(1), QStringLiteral("controllerV1"));
    EXPECT_EQ(controllerApiNamespaceName(12), QStringLiteral("controllerV12"));
}

TEST(IoMApiNames, VersionTest)
{
    struct Row
    {
        SoftwareVersion version;
        int major, minor, patch;
        bool atLeast;
    };
    const Row rows[] = {
        {{2, 4, 0}, 2, 4, 0, true},
        {{2, 4, 0, 63}, 2, 4, 0, true},    // a final release with a build number
        {{2, 4, 0, 0x41}, 2, 4, 0, false}, // release candidate 1 of 2.4.0
        {{2, 4, 0, 0x85}, 2, 4, 0, false}, // a beta
        {{2, 4, 1, 0x41}, 2, 4, 0, true},  // a pre-release of a later patch
        {{2, 5, 0, 0x41}, 2, 5, 0, false}, // 2.5.0 pre-release: below 2.5
        {{2, 3, 9}, 2, 4, 0, false},
        {{3, 0, 0}, 2, 7, 0, true},
        {{1, 0, 0}, 2, 0, 0, false},
        {{2, 2, 1}, 2, 2, 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(SoftwareVersion::toStdString(row.version));
        EXPECT_EQ(ioModuleApiAtLeast(row.version, row.major, row.minor, row.patch), row.atLeast);
    }
}

} // namespace
