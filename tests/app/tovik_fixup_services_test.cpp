// The fix-up services over the application's own: power-supply names, the adjustment mask
// builder, station codes and the random device.
#include "app/tovik_fixup_services.h"

#include "fixture_library/kinet_power_supply_library.h"

#include "model/kinet_power_supply_type.h"
#include "model/output_mask.h"

#include "scheduling/astronomical_event_calculator.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <set>

namespace {

class FixupServicesTest : public ::testing::Test
{
protected:
    FixupServicesTest() : library(QString()), services(library, sun, nullptr)
    {
        library.addType(
            KinetPowerSupplyType(QStringLiteral("PDS-60ca 24V DMX/Ethernet"), 3, 1, false));
    }

    KinetPowerSupplyLibrary library;
    AstronomicalEventCalculator sun;
    TovikFixupServices services;
};

TEST_F(FixupServicesTest, PowerSupplyNamesMatchIgnoringCaseAndPunctuation)
{
    EXPECT_EQ(services.kinetPowerSupplyModel(QStringLiteral("pds60ca24vdmxethernet")),
              QStringLiteral("PDS-60ca 24V DMX/Ethernet"));
    EXPECT_EQ(services.kinetPowerSupplyModel(QStringLiteral("PDS 60CA 24v (DMX-Ethernet)")),
              QStringLiteral("PDS-60ca 24V DMX/Ethernet"));
    EXPECT_FALSE(services.kinetPowerSupplyModel(QStringLiteral("pds150e")).has_value());
}

TEST_F(FixupServicesTest, TheMaskBecomesAParametricMaskWithAGreyImageOfTheSize)
{
    OutputMask mask;
    mask.kind = OutputMask::ImageMask;
    mask.imageName = QStringLiteral("old.png");
    mask.imageId = QUuid::createUuid();
    services.buildAdjustmentMask(mask, QSize(7, 3), 12, 200);
    EXPECT_EQ(mask.kind, OutputMask::ParametricMask);
    EXPECT_EQ(mask.parameter1, 12);
    EXPECT_EQ(mask.parameter2, 200);
    EXPECT_TRUE(mask.imageName.isEmpty());
    EXPECT_TRUE(mask.imageId.isNull());
    EXPECT_EQ(mask.image.width(), 7);
    EXPECT_EQ(mask.image.height(), 3);
    EXPECT_EQ(mask.image.format(), std::uint32_t(Image::FormatGrayscale8));
    // Rows padded to 4 bytes: 8 bytes a row.
    EXPECT_EQ(mask.image.byteCount(0), 24);
    for (std::int64_t i = 0; i < mask.image.byteCount(0); ++i)
        EXPECT_EQ(mask.image.constPlaneData(0)[i], 255) << i;

    // The same size keeps the image; another size makes a new one.
    const std::uint8_t* pixels = mask.image.constPlaneData(0);
    services.buildAdjustmentMask(mask, QSize(7, 3), 1, 2);
    EXPECT_EQ(mask.image.constPlaneData(0), pixels);
    services.buildAdjustmentMask(mask, QSize(16, 2), 1, 2);
    EXPECT_EQ(mask.image.width(), 16);
    EXPECT_EQ(mask.image.height(), 2);
}

TEST_F(FixupServicesTest, StationCodesAndRandomWords)
{
    EXPECT_EQ(services.stationModelCodeFromId(QUuid::createUuid()), 255);
    std::set<std::uint32_t> words;
    for (int i = 0; i < 8; ++i)
        words.insert(services.randomWord());
    // Eight draws from the random device are not all equal.
    EXPECT_GT(words.size(), 1u);
}

} // namespace
