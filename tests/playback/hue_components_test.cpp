// Emitter colour weights by name from the built-in table and the library folders' files, and
// the two gradient-noise functions.
#include "components/lx_engine/playback/gradient_noise.h"
#include "components/lx_engine/playback/hue_components.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

class HueComponentsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(root.isValid()); }
    void TearDown() override { loadHueComponents(QString(), QString(), QString()); }

    QString folder(const QString& name) const { return root.filePath(name); }

    void writeTable(const QString& folderName, const QByteArray& text) const
    {
        QDir().mkpath(folder(folderName) + QStringLiteral("/fixtures"));
        QFile file(folder(folderName) + QStringLiteral("/fixtures/huecomponents.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    void load() const
    {
        loadHueComponents(folder(QStringLiteral("system")), folder(QStringLiteral("user")),
                          folder(QStringLiteral("download")));
    }

    static HueComponents weightsOf(const char* name)
    {
        const auto found = findHueComponents(QString::fromLatin1(name));
        EXPECT_TRUE(found.has_value()) << name;
        return found.value_or(HueComponents{});
    }

    QTemporaryDir root;
};

TEST_F(HueComponentsTest, DefaultsWithoutFiles)
{
    load();
    EXPECT_EQ(hueComponentsTable().size(), 15u);
    EXPECT_EQ(hueComponentsTable(), defaultHueComponents());
    EXPECT_EQ(weightsOf("White"), (HueComponents{0.56, 0.58, 0.48}));
    EXPECT_FALSE(findHueComponents(QStringLiteral("white")).has_value());

    struct Case
    {
        const char* name;
        double red, green, blue;
    };
    for (const Case& c : {Case{"White", 0.9987, 0.9965, 1.0}, Case{"Red", 1, 0, 0},
                          Case{"Blue", 0, 0.0169, 1}, Case{"Amber", 1, 0.6906, 0}}) {
        SCOPED_TRACE(c.name);
        const QColor colour = hueComponentsToColour(weightsOf(c.name));
        EXPECT_NEAR(colour.redF(), c.red, 0.0005);
        EXPECT_NEAR(colour.greenF(), c.green, 0.0005);
        EXPECT_NEAR(colour.blueF(), c.blue, 0.0005);
        EXPECT_EQ(colour.alphaF(), 1.0);
    }
    EXPECT_EQ(hueComponentsToColour(HueComponents{}), QColor::fromRgbF(0, 0, 0, 1));
}

TEST_F(HueComponentsTest, FilesOverrideEntryByEntryInFolderOrder)
{
    writeTable(QStringLiteral("system"),
               "Amber, 0.6, 0.5, 0.0\nSky,0.10,0.20,0.30\nLate, 0.1, 0.1, 0.1\n");
    writeTable(QStringLiteral("download"), "Sky, 0.11, 0.21, 0.31\nLate, 0.2, 0.2, 0.2\n");
    writeTable(QStringLiteral("user"), "  Late , 0.3, 0.3, 0.3  \nLate, 0.4, 0.4, 0.4\n");
    load();
    EXPECT_EQ(weightsOf("Amber"), (HueComponents{0.6f, 0.5f, 0.0f}));
    EXPECT_EQ(weightsOf("Sky"), (HueComponents{0.11f, 0.21f, 0.31f}));
    EXPECT_EQ(weightsOf("Late"), (HueComponents{0.4f, 0.4f, 0.4f}));
    // The blank before the comma stays part of the name.
    EXPECT_EQ(weightsOf("Late "), (HueComponents{0.3f, 0.3f, 0.3f}));
    EXPECT_EQ(weightsOf("Red"), (HueComponents{0.56, 0, 0}));
}

TEST_F(HueComponentsTest, MalformedLinesAreIgnored)
{
    writeTable(QStringLiteral("user"), "Amber, 0.6, 0.5, 0\n"    // no decimal point
                                       "Red, 1.50, 0.0, 0.0\n"   // above 1
                                       "Green, 0.1, 0.2\n"       // two numbers
                                       "Blue; 0.1; 0.2; 0.3\n"   // wrong separator
                                       ", 0.1, 0.2, 0.3\n"       // no name
                                       "Cyan, 0.123, 0.2, 0.3\n" // three decimals
                                       "Lime, -0.1, 0.2, 0.3\n"  // sign
                                       "\x01\x02garbage\n"
                                       "Indigo, 1.0, 1.00, 0.0\n"); // 1 is allowed
    load();
    EXPECT_EQ(weightsOf("Amber"), (HueComponents{0.56, 0.49, 0}));
    EXPECT_EQ(weightsOf("Red"), (HueComponents{0.56, 0, 0}));
    EXPECT_EQ(weightsOf("Green"), (HueComponents{0, 0.58, 0}));
    EXPECT_EQ(weightsOf("Blue"), (HueComponents{0, 0, 0.48}));
    EXPECT_EQ(weightsOf("Cyan"), (HueComponents{0, 0.38, 0.48}));
    EXPECT_EQ(weightsOf("Lime"), (HueComponents{0.39, 0.58, 0.09}));
    EXPECT_EQ(weightsOf("Indigo"), (HueComponents{1, 1, 0}));
    EXPECT_EQ(hueComponentsTable().size(), 15u);
}

TEST(GradientNoiseTest, ZeroAtLatticePointsAndTheOrigin)
{
    for (const float x : {0.0f, 1.0f, -3.0f, 255.0f, 256.0f, 1000.0f})
        for (const float y : {0.0f, 2.0f, -7.0f})
            for (const float z : {0.0f, 5.0f, -1.0f})
                EXPECT_EQ(perlinNoise3(x, y, z), 0.0f) << x << ' ' << y << ' ' << z;
    EXPECT_EQ(simplexNoise3(0, 0, 0), 0.0f);
}

TEST(GradientNoiseTest, SmoothBoundedAndRepeatingEvery256)
{
    float largest = 0;
    int nonZero = 0;
    for (int i = 0; i < 2000; ++i) {
        const float x = float(i) * 0.173f - 50.0f;
        const float y = float(i) * 0.071f;
        const float z = float(i % 37) * 0.29f;
        const float perlin = perlinNoise3(x, y, z);
        const float simplex = simplexNoise3(x, y, z);
        largest = std::max({largest, std::fabs(perlin), std::fabs(simplex)});
        nonZero += perlin != 0.0f && simplex != 0.0f;
        // A small step changes the value a little.
        EXPECT_NEAR(perlinNoise3(x + 0.001f, y, z), perlin, 0.02f);
        EXPECT_NEAR(simplexNoise3(x + 0.001f, y, z), simplex, 0.05f);
    }
    EXPECT_LE(largest, 1.1f);
    EXPECT_GT(largest, 0.3f);
    EXPECT_GT(nonZero, 1900);
    EXPECT_EQ(perlinNoise3(0.25f, 0.5f, 0.75f), perlinNoise3(256.25f, 0.5f, -255.25f));
}

} // namespace
