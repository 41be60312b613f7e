// The particle effect's frames and icon: the loop's frame count at 30 frames per second, the
// pre-roll by one lifetime, a moving particle found in the cell worked out by hand, cancellation,
// the Fireflies build's cycle lengths, and the icon simulated at a quarter of its size.
#include "element_frames_support.h"

#include "build/fireflies_preset.h"
#include "build/particle_frames.h"

#include "programming/presets/escape_velocity_preset_template.h"
#include "programming/presets/library.h"
#include "programming/presets/particle_configuration.h"
#include "programming/presets/particle_icons.h"

#include "model/programming/fireflies_params.h"
#include "model/programming/timeline_el_type.h"

#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

namespace particle_frames_test {

using BuildTest::Colour;

constexpr Colour green{0, 200, 0};
constexpr Colour red{255, 0, 0};

// One opaque red particle of one pixel alive at a time over green, flying east at 100 units per
// second; at time T of its 1000 ms loop it is T / 1000 old.
ParticleSystem eastwardParticle(std::uint32_t loop = 1000)
{
    ParticleSystem p;
    p.count1 = loop;
    p.count2 = 1000;
    p.count3 = 1;
    Image dot;
    dot.create(1, 1, Image::FormatARGB32);
    dot.fill(0xFFFFFFFFu);
    p.particleImage = dot;
    p.colour1 = RGBData(0, 200, 0, 255, 128, RGBData::AllChannels);
    p.colour2 = RGBData::fromRgb(255, 0, 0);
    p.colour3 = RGBData::fromRgb(255, 0, 0);
    p.range1 = {100.0f, 0.0f, 0.0f, 0.0f};
    p.values = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f};
    p.steps = 0;
    p.tailValues = {0.2f, 0.0f, 1.0f};
    return p;
}

class ParticleFramesTest : public BuildTest::ElementFramesTest
{
protected:
    int render(const ParticleSystem& p, const QSize& size, const std::vector<QPoint>& cells,
               QByteArray& bytes, const std::atomic<bool>& cancel = std::atomic<bool>(false))
    {
        const Archive::ObjectId matrix = addMatrix(size, cells);
        const Archive::ObjectId frameArray = addFrameArray(matrix);
        const int result = TimelineBuilder::renderParticleFrames(
            p, frameArray, *Archive::ConstObjectPtr<PixelMatrix>::find(matrix), cancel);
        bytes = bytesOf(uuidOf(frameArray));
        return result;
    }
};

TEST_F(ParticleFramesTest, TheLoopIsRenderedAtThirtyFramesPerSecond)
{
    struct Case
    {
        std::uint32_t loop;
        std::uint32_t frames;
    };
    const Case cases[] = {{2000, 60}, {1000, 30}, {100, 3}, {33, 0}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loop);
        QByteArray bytes;
        ASSERT_EQ(render(eastwardParticle(c.loop), QSize(2, 2), {}, bytes), 1);
        ASSERT_GE(bytes.size(), 12);
        EXPECT_EQ(headerWord(bytes, 8), c.frames);
        EXPECT_EQ(bytes.size(), int(12 + 12 * c.frames));
    }
}

TEST_F(ParticleFramesTest, AMovingParticleLightsTheCellItFliesThrough)
{
    // A 20 x 20 target: the centre is (10, 10), 100 units are 10 cells.
    const std::vector<QPoint> cells{{9, 9}, {13, 9}, {14, 9}, {15, 9}, {14, 10}};
    QByteArray bytes;
    ASSERT_EQ(render(eastwardParticle(), QSize(20, 20), cells, bytes), 1);
    // Frame 0 is at 0 + one lifetime: a new particle at the centre covers cell (9, 9).
    EXPECT_EQ(frameColours(bytes, 0), (std::vector<Colour>{red, green, green, green, green}));
    // Frame 15 is at 500 ms: 15 steps of 3.3 units put it at x = 14.95, in cell (14, 9).
    EXPECT_EQ(frameColours(bytes, 15), (std::vector<Colour>{green, green, red, green, green}));
}

TEST_F(ParticleFramesTest, TheLoopIsPreRolledByOneLifetime)
{
    // Two particles are emitted per 2000 ms loop from a 100-unit square; frame 0 is at 1000 ms,
    // when the second (seed draws 8 to 14 of seed 1) is new. Its draws 12 and 13 are 0.56039
    // and 0.58223, which put it at (10.60, 10.82), in cell (10, 10); the first particle's
    // (0.96796, 0.18969) would have put it in cell (14, 6).
    ParticleSystem p = eastwardParticle(2000);
    p.range1[0] = 0.0f;
    p.point2 = QPointF(100, 100);
    QByteArray bytes;
    ASSERT_EQ(render(p, QSize(20, 20), {{14, 6}, {10, 10}}, bytes), 1);
    EXPECT_EQ(headerWord(bytes, 8), 60u);
    EXPECT_EQ(frameColours(bytes, 0), (std::vector<Colour>{green, red}));
}

TEST_F(ParticleFramesTest, ACancelledRenderLeavesNoFile)
{
    QByteArray bytes;
    const std::atomic<bool> cancel(true);
    EXPECT_EQ(render(eastwardParticle(), QSize(2, 2), {}, bytes, cancel), 1);
    EXPECT_TRUE(bytes.isEmpty());
}

TEST_F(ParticleFramesTest, AMissingFrameArrayIsRefused)
{
    const Archive::ObjectId matrix = addMatrix(QSize(2, 2));
    const std::atomic<bool> cancel(false);
    EXPECT_EQ(
        TimelineBuilder::renderParticleFrames(
            eastwardParticle(), 99, *Archive::ConstObjectPtr<PixelMatrix>::find(matrix), cancel),
        -1);
}

TEST_F(ParticleFramesTest, FirefliesLoopOverTheirCycle)
{
    struct Case
    {
        const char* name;
        bool periodMode;
        std::uint32_t periodOrCount;
        std::uint32_t cycle;
        std::uint32_t frames;
    };
    // The element lasts 10 s.
    const Case cases[] = {
        {"a period of 3 s", true, 3000, 3000, 90},
        {"four cycles", false, 4, 2500, 75},
        {"a count of 0 counts as 1", false, 0, 10000, 300},
        {"a period of 0 is 1 ms", true, 0, 1, 0},
    };
    Archive::ObjectId timelineId = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimelineEl el;
        el.setType(FirefliesPresetType);
        auto* payload = el.value.recordAs<FirefliesParams>();
        payload->period.periodMode = c.periodMode;
        payload->period.periodOrCount = c.periodOrCount;
        payload->density = 5;
        payload->word = 5000;
        payload->real1 = 1.0f;
        payload->real2 = 1.0f;
        const Archive::ObjectId matrix = addMatrix(QSize(3, 2));
        const Archive::ObjectId frameArray = addFrameArray(matrix);
        const std::uint32_t index = addMatrixElement(timelineId, el, matrix, frameArray, 0, 10000);
        const auto timeline = timelineOf(timelineId++);
        const TimelineFragment& element = *timeline->findElement(index);
        EXPECT_EQ(FirefliesPreset::cycleLength(element, *payload), c.cycle);
        const std::atomic<bool> cancel(false);
        ASSERT_EQ(FirefliesPreset::rebuildFrameArray(element, cancel), 1);
        const QByteArray bytes = bytesOf(uuidOf(frameArray));
        ASSERT_GE(bytes.size(), 12);
        EXPECT_EQ(headerWord(bytes, 4), 18u);
        EXPECT_EQ(headerWord(bytes, 8), c.frames);
    }
}

TEST_F(ParticleFramesTest, FirefliesWithoutMatrixAreSkipped)
{
    TimelineEl el;
    el.setType(FirefliesPresetType);
    const Archive::ObjectId frameArray = addFrameArray(addMatrix(QSize(2, 2)));
    const std::uint32_t index = addMatrixElement(1, el, 404, frameArray);
    const std::atomic<bool> cancel(false);
    EXPECT_EQ(FirefliesPreset::rebuildFrameArray(*timelineOf(1)->findElement(index), cancel), -1);
    EXPECT_FALSE(QFileInfo::exists(fileOf(uuidOf(frameArray))));
}

TEST(ParticleIconTest, TheIconIsSimulatedOnAQuarterGridAndScaledSmoothly)
{
    ParticleSystem p = eastwardParticle();
    p.range1[0] = 0.0f;
    // On the 4 x 4 grid a still particle at the centre (2, 2) covers pixel (1, 1).
    QImage quarter(4, 4, QImage::Format_RGB32);
    quarter.fill(QColor(0, 200, 0));
    quarter.setPixelColor(1, 1, QColor(255, 0, 0));
    const QImage expected = quarter.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage icon = TimelineBuilder::particleIconImage(p, QSize(16, 16));
    ASSERT_EQ(icon.size(), QSize(16, 16));
    EXPECT_EQ(icon.convertToFormat(QImage::Format_RGB32),
              expected.convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(TimelineBuilder::particleIconImage(p, QSize(3, 16)).isNull());
}

class IconTestLibrary : public PresetTemplates::Library
{
public:
    QUuid defaultPresetTemplateUuid() const override { return QUuid(); }
};

// "Escape Velocity" paints its icon through the simulation once the build has installed it.
TEST(ParticleIconTest, TheStarFieldTemplatePaintsThroughTheInstalledSimulation)
{
    IconTestLibrary library;
    EscapeVelocityPresetTemplate stars(library);
    PresetParameterValue value;
    stars.initialiseValue(value);
    PresetTemplates::ParticleIcons::install({});
    const QImage blank = stars.getIcon(value, QSize(64, 64)).pixmap(QSize(64, 64)).toImage();
    EXPECT_EQ(qAlpha(blank.pixel(0, 0)), 0);

    TimelineBuilder::installParticleIcons();
    const QImage icon = stars.getIcon(value, QSize(64, 64)).pixmap(QSize(64, 64)).toImage();
    PresetTemplates::ParticleIcons::install({});
    ASSERT_EQ(icon.size(), QSize(64, 64));
    // The black opaque background with stars of the star colour somewhere on it.
    bool lit = false;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const QRgb pixel = icon.pixel(x, y);
            EXPECT_EQ(qAlpha(pixel), 255);
            lit = lit || qRed(pixel) > 0;
        }
    }
    EXPECT_TRUE(lit);

    ParticleSystem system;
    const auto& record = *value.recordAs<StarfieldParams>();
    PresetTemplates::makeStarfieldParticleSystem(
        QSize(64, 64), record, PresetTemplates::starfieldIconSpeed(record.time), system);
    EXPECT_EQ(icon.convertToFormat(QImage::Format_RGB32),
              TimelineBuilder::particleIconImage(system, QSize(64, 64))
                  .convertToFormat(QImage::Format_RGB32));
}

} // namespace particle_frames_test
