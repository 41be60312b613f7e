// The built-in phones and tablets and the default entry past the end.
#include "appengine/mobile_device_library.h"

#include <gtest/gtest.h>

namespace MobileDeviceLibraryTest {

TEST(MobileDeviceLibraryTest, FourteenEntriesInTableOrder)
{
    const auto library = std::make_shared<Mobile::DeviceLibrary>();
    ASSERT_EQ(library->count(), 14u);
    struct Row
    {
        const char* name;
        int manufacturer;
        double diagonal;
        int width;
        int height;
        double ratio;
    };
    const Row rows[] = {
        {"iPhone 15", 1, 6.1, 1179, 2560, 3.0},
        {"Samsung Galaxy S24+", 7, 6.7, 1440, 3120, 2.8125},
        {"Google Pixel 8", 3, 6.2, 1080, 2400, 2.625},
        {"Asus Zenfone 10", 5, 5.92, 1080, 2400, 2.8},
        {"Large Tablet", 0, 12.9, 2048, 2732, 2.0},
    };
    const std::size_t indexes[] = {0, 3, 4, 9, 13};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Mobile::DeviceType& entry = library->entryAt(indexes[i]);
        EXPECT_EQ(entry.name, QString::fromLatin1(rows[i].name));
        EXPECT_EQ(int(entry.manufacturer), rows[i].manufacturer) << rows[i].name;
        EXPECT_DOUBLE_EQ(entry.screen.diagonal, rows[i].diagonal) << rows[i].name;
        EXPECT_EQ(entry.screen.width, rows[i].width) << rows[i].name;
        EXPECT_EQ(entry.screen.height, rows[i].height) << rows[i].name;
        EXPECT_DOUBLE_EQ(entry.screen.devicePixelRatio, rows[i].ratio) << rows[i].name;
    }
    EXPECT_TRUE(library->isValidIndex(13));
    EXPECT_FALSE(library->isValidIndex(14));
}

TEST(MobileDeviceLibraryTest, OutOfRangeGivesTheDefaultEntry)
{
    const Mobile::DeviceLibrary library;
    for (std::size_t index : {std::size_t(14), std::size_t(1000), std::size_t(-1)}) {
        const Mobile::DeviceType& entry = library.entryAt(index);
        EXPECT_TRUE(entry.name.isEmpty());
        EXPECT_EQ(int(entry.manufacturer), 9);
        EXPECT_DOUBLE_EQ(entry.screen.diagonal, 1.0);
        EXPECT_EQ(entry.screen.width, -1);
        EXPECT_EQ(entry.screen.height, -1);
        EXPECT_DOUBLE_EQ(entry.screen.devicePixelRatio, 1.0);
    }
}

TEST(MobileDeviceLibraryTest, SharedReferenceFromTheLibraryItself)
{
    auto library = std::make_shared<Mobile::DeviceLibrary>();
    const std::shared_ptr<Mobile::DeviceLibrary> shared = library->shared_from_this();
    EXPECT_EQ(shared.get(), library.get());
    Mobile::DeviceLibrary unshared;
    EXPECT_THROW(unshared.shared_from_this(), std::bad_weak_ptr);
}

TEST(MobileDeviceLibraryTest, ScreenPropertiesTravelInVariants)
{
    const Mobile::ScreenProperties screen{6.1, 1179, 2560, 3.0};
    const QVariant value = QVariant::fromValue(screen);
    EXPECT_EQ(value.value<Mobile::ScreenProperties>().width, 1179);
    EXPECT_EQ(int(QVariant::fromValue(Mobile::Manufacturer(7)).value<Mobile::Manufacturer>()), 7);
}

} // namespace MobileDeviceLibraryTest
