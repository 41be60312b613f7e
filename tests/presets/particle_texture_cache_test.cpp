// The particle texture cache and the built-in orb: a file is read once and then served from
// memory, an unreadable one is not kept, and the orb holds the soft white dot its alpha table
// describes.
#include "programming/presets/particle_texture_cache.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace particle_texture_cache_test {

using namespace PresetTemplates;

TEST(ParticleTextureCacheTest, ASecondRequestDoesNotReadTheFileAgain)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("sprite.dat");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("abcd");
    }
    EXPECT_EQ(particleTexture(path), QByteArray("abcd"));
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(particleTexture(path), QByteArray("abcd"));
}

TEST(ParticleTextureCacheTest, AFileThatCannotBeOpenedIsNotKept)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("later.dat");
    EXPECT_TRUE(particleTexture(path).isEmpty());
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("xy");
    }
    EXPECT_EQ(particleTexture(path), QByteArray("xy"));
}

TEST(ParticleTextureCacheTest, TheOrbIsASoftWhiteDotBetweenTheMiddlePixels)
{
    const QByteArray orb = particleTexture(QString::fromLatin1(particleOrbTexturePath));
    ASSERT_EQ(orb.size(), 40000);
    const auto pixel = [&](int x, int y, int byte) {
        return int(std::uint8_t(orb.at((y * 100 + x) * 4 + byte)));
    };
    // The ring means of the alpha table, by distance from (49.5, 49.5).
    const std::pair<double, double> rings[] = {{15, 253}, {18, 240}, {21, 204}, {24, 139},
                                               {27, 89},  {30, 61},  {33, 38},  {36, 22},
                                               {39, 11},  {42, 5},   {45, 2}};
    for (const auto& [distance, mean] : rings) {
        SCOPED_TRACE(distance);
        double sum = 0;
        int count = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                if (std::abs(std::hypot(x - 49.5, y - 49.5) - distance) < 0.5) {
                    sum += pixel(x, y, 3);
                    ++count;
                }
        ASSERT_GT(count, 0);
        EXPECT_NEAR(sum / count, mean, 4.0);
    }
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const double d = std::hypot(x - 49.5, y - 49.5);
            const int alpha = pixel(x, y, 3);
            if (d <= 14.5)
                ASSERT_EQ(alpha, 255) << x << "," << y;
            if (d >= 49)
                ASSERT_EQ(alpha, 0) << x << "," << y;
            const int white = alpha == 0 ? 0 : 255;
            for (int byte = 0; byte < 3; ++byte)
                ASSERT_EQ(pixel(x, y, byte), white) << x << "," << y;
            // Centred between the four middle pixels.
            ASSERT_EQ(alpha, pixel(99 - x, y, 3));
            ASSERT_EQ(alpha, pixel(x, 99 - y, 3));
        }
    }
}

TEST(ParticleTextureCacheTest, TheOrbImageSharesTheCachedBytes)
{
    const Image orb = particleOrbTexture();
    ASSERT_FALSE(orb.isNull());
    EXPECT_EQ(orb.width(), 100);
    EXPECT_EQ(orb.height(), 100);
    EXPECT_EQ(orb.format(), std::uint32_t(Image::FormatARGB32));
    const QByteArray cached = particleTexture(QString::fromLatin1(particleOrbTexturePath));
    EXPECT_EQ(reinterpret_cast<const char*>(orb.constPlaneData(0)), cached.constData());
}

} // namespace particle_texture_cache_test
