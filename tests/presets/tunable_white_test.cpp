#include "programming/presets/tunable_white.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

using PresetTemplates::tunableWhiteColour;
using PresetTemplates::tunableWhiteSwatch;

struct TunableWhiteCase
{
    int intensity;
    int temperature;
    int red;
    int green;
    int blue;
};

// Worked by hand from the two halves of the mapping (divisions truncate).
const TunableWhiteCase tunableWhiteCases[] = {
    {255, 0, 255, 128, 0},   {255, 127, 255, 255, 254}, {255, 128, 254, 255, 255},
    {255, 255, 0, 128, 255}, {100, 64, 100, 75, 50},    {200, 200, 86, 143, 200},
    {0, 0, 0, 0, 0},         {0, 127, 0, 0, 0},         {0, 128, 0, 0, 0},
    {0, 255, 0, 0, 0},       {1, 255, 0, 0, 1},         {128, 128, 127, 128, 128},
};

TEST(TunableWhite, ColourFollowsTheTemperatureHalves)
{
    for (const TunableWhiteCase& c : tunableWhiteCases) {
        const QColor colour =
            tunableWhiteColour(std::uint8_t(c.intensity), std::uint8_t(c.temperature));
        EXPECT_EQ(colour, QColor(c.red, c.green, c.blue))
            << c.intensity << " at " << c.temperature << " gave " << colour.red() << ","
            << colour.green() << "," << colour.blue();
        EXPECT_EQ(colour.alpha(), 255);
    }
}

struct SwatchCase
{
    RGBData colour;
    QRgb inside;
};

TEST(TunableWhite, SwatchTakesTheBrightestComponentAsIntensity)
{
    const SwatchCase cases[] = {
        {RGBData(128, 128, 128, 255, 128, RGBData::AllChannels), qRgb(127, 128, 128)},
        {RGBData(255, 0, 0, 255, 255, RGBData::AllChannels), qRgb(0, 128, 255)},
        {RGBData(0, 0, 255, 255, 0, RGBData::AllChannels), qRgb(255, 128, 0)},
        // m = 1 gives intensity 0.
        {RGBData(1, 0, 0, 255, 0, RGBData::AllChannels), qRgb(0, 0, 0)},
    };
    for (const SwatchCase& c : cases) {
        const QImage image = tunableWhiteSwatch(c.colour, 64, 64).toImage();
        ASSERT_EQ(image.size(), QSize(64, 64));
        EXPECT_EQ(image.pixel(32, 32), c.inside)
            << qRed(image.pixel(32, 32)) << "," << qGreen(image.pixel(32, 32)) << ","
            << qBlue(image.pixel(32, 32));
    }
}

TEST(TunableWhite, SwatchOutlineEndsOnePixelShortOfTheEdges)
{
    const RGBData white(255, 255, 255, 255, 128, RGBData::AllChannels);
    for (const QSize size : {QSize(64, 64), QSize(10, 6)}) {
        const QImage image = tunableWhiteSwatch(white, size.width(), size.height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
        const int right = size.width() - 2;
        const int bottom = size.height() - 2;
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom),
              QPoint(right / 2, 0), QPoint(0, bottom / 2)})
            EXPECT_EQ(image.pixel(corner), qRgb(0, 0, 0)) << corner.x() << "," << corner.y();
        EXPECT_EQ(image.pixel(1, 1), qRgb(254, 255, 255));
        for (int y = 0; y < size.height(); ++y)
            EXPECT_EQ(qAlpha(image.pixel(size.width() - 1, y)), 0) << y;
        for (int x = 0; x < size.width(); ++x)
            EXPECT_EQ(qAlpha(image.pixel(x, size.height() - 1)), 0) << x;
    }
    EXPECT_TRUE(tunableWhiteSwatch(white, 0, 10).isNull());
}

} // namespace
