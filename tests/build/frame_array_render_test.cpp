// The frame-array renders of the gradient mesh, noise and ripple elements through the build:
// a project with a 4 x 3 pixel matrix (one cell left empty) and its frame array, rendered into
// the build queue's folder. The file holds one frame per loop step, each cell as the stored
// levels of the colour that tests/data/frame_array_renderers/make_expected.py computed; a
// finished file is not rendered again; a cancelled render leaves no file; missing objects skip.
#include "build/build_task.h"

#include "frame_file_support.h"
#include "frame_project_support.h"
#include "presets/renderer_cases.h"

#include "model/fix_or_group_key.h"
#include "model/pixel_matrix.h"
#include "model/pixmat_fixture_info.h"
#include "model/programming/timeline_el_type.h"
#include "model/programming/timeline_fragment.h"
#include "programming/presets/gradient_mesh_preset.h"
#include "programming/presets/gradient_noise_preset.h"
#include "programming/presets/ripple_preset.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <atomic>
#include <functional>

namespace frame_array_render_test {

constexpr int columns = 4;
constexpr int rows = 3;
// The cell without a fixture element: the file has a pixel for each of the other eleven.
const QPoint emptyCell(2, 1);

class FrameArrayRenderTest : public FrameProjectTest
{
protected:
    void SetUp() override
    {
        FrameProjectTest::SetUp();
        ASSERT_TRUE(m_project.isValid());
        ASSERT_TRUE(BuildTask::startPool(m_project.path(), 1));
        const Archive::ObjectId model = addModel(std::vector<ColourDefinition>(columns * rows));
        const std::vector<std::uint32_t> elements = addFixture(model, m_fixtureId);
        auto matrix = Archive::ObjectPtr<PixelMatrix>::create();
        matrix->setSize(QSize(columns, rows));
        edit([&] {
            for (int y = 0; y < rows; ++y)
                for (int x = 0; x < columns; ++x)
                    if (QPoint(x, y) != emptyCell)
                        matrix->addFixture(PixmatFixtureInfo(
                            m_fixtureId, elements[std::size_t(y * columns + x)], QPoint(x, y)));
            Archive::addObject(getArrayIdForType<PixelMatrix>(), m_matrixId, matrix);
        });
        m_frameArrayId = addFrameArray();
    }
    void TearDown() override
    {
        BuildTask::stopPool();
        FrameProjectTest::TearDown();
    }

    // A fixture of the model in `id`; its element ids.
    std::vector<std::uint32_t> addFixture(Archive::ObjectId model, Archive::ObjectId& id)
    {
        edit([&] {
            Archive::addObject(2, id, Archive::ObjectPtr<Fixture>::create());
            Archive::editObject<Fixture>(id)->setModel(model);
        });
        return Archive::ConstObjectPtr<Fixture>::find(id)->elementIds();
    }

    // An element of the type on the matrix, lasting 10 s, with the payload.
    template <class Payload> TimelineFragment elementOf(std::int32_t type, const Payload& payload)
    {
        TimelineFragment element;
        element.getTimelineEl().setType(type);
        *element.getTimelineEl().value.recordAs<Payload>() = payload;
        element.getTimelineEl().linkedRows.insert(FixOrGroupKey::pixelMatrix(m_matrixId));
        element.frameArray = m_frameArrayId;
        element.start = 0;
        element.end = 10000;
        return element;
    }

    QString fileOf(Archive::ObjectId frameArrayId)
    {
        return BuildTask::frameArrayFolder() +
               frameArray(frameArrayId)->slotUuid(FrameArray::identifierSlot).toString() + ".fa";
    }

    // The stored bytes of the table's frames: each occupied cell in the matrix's order, its
    // complemented levels (255 - component) through the range {0, 255}.
    static QByteArray storedFrames(const QJsonArray& frames)
    {
        QByteArray bytes = frameHeader(0x5581669b, 3 * (columns * rows - 1), frames.size());
        for (const QJsonValue& frame : frames) {
            const QJsonArray cells = frame.toArray();
            for (int y = 0; y < rows; ++y)
                for (int x = 0; x < columns; ++x) {
                    if (QPoint(x, y) == emptyCell)
                        continue;
                    const QJsonArray c = cells[y * columns + x].toArray();
                    for (int channel = 0; channel < 3; ++channel)
                        bytes.append(char(255 - c[channel].toInt()));
                }
        }
        return bytes;
    }

    static QJsonObject caseNamed(const char* family, const char* name)
    {
        for (const QJsonValue& c : RendererCases::cases().value(QLatin1String(family)).toArray())
            if (c.toObject().value(QLatin1String("name")).toString() == QLatin1String(name))
                return c.toObject();
        return QJsonObject();
    }
    static QJsonArray framesNamed(const char* family, const char* name)
    {
        return RendererCases::expected()
            .value(QLatin1String(family))
            .toObject()
            .value(QLatin1String(name))
            .toArray();
    }

    QTemporaryDir m_project;
    Archive::ObjectId m_fixtureId = Archive::INVALID_OBJECT;
    Archive::ObjectId m_matrixId = Archive::INVALID_OBJECT;
    Archive::ObjectId m_frameArrayId = Archive::INVALID_OBJECT;
    std::atomic<bool> m_cancel{false};
};

// A period of 140 ms is 14 hundredths: 4 frames at the phases 0, 0.25, 0.5 and 0.75.
TEST_F(FrameArrayRenderTest, EachEffectRendersItsLoopIntoTheFile)
{
    GradientMeshParams mesh =
        RendererCases::meshPayload(caseNamed("mesh", "palette_picks_fixed_strengths"));
    mesh.period = {true, 140};
    PerlinNoiseParams noise = RendererCases::noisePayload(caseNamed("noise", "perlin_one_octave"));
    noise.period = {true, 140};
    const RippleParams ripple = RendererCases::ripplePayload(caseNamed("ripple", "short_loop"));
    ASSERT_EQ(ripple.period.periodOrCount, 140u);

    const auto check = [&](const char* family, const char* name, const TimelineFragment& element,
                           int (*rebuild)(const TimelineFragment&, const std::atomic<bool>&)) {
        SCOPED_TRACE(name);
        EXPECT_EQ(rebuild(element, m_cancel), 1);
        const QByteArray want = storedFrames(framesNamed(family, name));
        EXPECT_EQ(FrameFolder::read(fileOf(element.frameArray)).toHex(), want.toHex());
    };
    check("mesh", "palette_picks_fixed_strengths", elementOf(GradientMeshPresetType, mesh),
          &GradientMeshPreset::rebuildFrameArray);
    m_frameArrayId = addFrameArray();
    check("noise", "perlin_one_octave", elementOf(PerlinNoisePresetType, noise),
          &GradientNoisePreset::rebuildFrameArray);
    m_frameArrayId = addFrameArray();
    check("ripple", "short_loop", elementOf(RipplePresetType, ripple),
          &RipplePreset::rebuildFrameArray);
}

TEST_F(FrameArrayRenderTest, AFinishedFileIsNotRenderedAgain)
{
    const PerlinNoiseParams noise =
        RendererCases::noisePayload(caseNamed("noise", "simplex_three_octaves"));
    const TimelineFragment element = elementOf(PerlinNoisePresetType, noise);
    ASSERT_EQ(GradientNoisePreset::rebuildFrameArray(element, m_cancel), 1);
    const QByteArray first = FrameFolder::read(fileOf(m_frameArrayId));
    // 10 s over 3 loops: 333 hundredths, 99 frames of 33 channels.
    EXPECT_EQ(first.left(12), frameHeader(0x5581669b, 33, 99));
    EXPECT_EQ(first.size(), 12 + 33 * 99);
    EXPECT_EQ(GradientNoisePreset::rebuildFrameArray(element, m_cancel), 0);
    EXPECT_EQ(FrameFolder::read(fileOf(m_frameArrayId)), first);
}

TEST_F(FrameArrayRenderTest, IdenticalPayloadsGiveIdenticalFiles)
{
    GradientMeshParams mesh =
        RendererCases::meshPayload(caseNamed("mesh", "gradient_picks_pulsing"));
    const TimelineFragment first = elementOf(GradientMeshPresetType, mesh);
    m_frameArrayId = addFrameArray();
    const TimelineFragment second = elementOf(GradientMeshPresetType, mesh);
    ASSERT_EQ(GradientMeshPreset::rebuildFrameArray(first, m_cancel), 1);
    ASSERT_EQ(GradientMeshPreset::rebuildFrameArray(second, m_cancel), 1);
    const QByteArray bytes = FrameFolder::read(fileOf(first.frameArray));
    // 3000 ms: 300 hundredths, 90 frames.
    EXPECT_EQ(bytes.size(), 12 + 33 * 90);
    EXPECT_EQ(FrameFolder::read(fileOf(second.frameArray)), bytes);
}

TEST_F(FrameArrayRenderTest, MissingObjectsSkipTheElement)
{
    const RippleParams ripple = RendererCases::ripplePayload(caseNamed("ripple", "solid_rings"));
    TimelineFragment noMatrix = elementOf(RipplePresetType, ripple);
    noMatrix.getTimelineEl().linkedRows = {FixOrGroupKey::pixelMatrix(m_matrixId + 40)};
    EXPECT_EQ(RipplePreset::rebuildFrameArray(noMatrix, m_cancel), -1);
    TimelineFragment noTarget = elementOf(RipplePresetType, ripple);
    noTarget.getTimelineEl().linkedRows.clear();
    EXPECT_EQ(RipplePreset::rebuildFrameArray(noTarget, m_cancel), -1);
    TimelineFragment noFrameArray = elementOf(RipplePresetType, ripple);
    noFrameArray.frameArray = m_frameArrayId + 40;
    EXPECT_EQ(RipplePreset::rebuildFrameArray(noFrameArray, m_cancel), -1);
    // A payload of another type is not this renderer's.
    const TimelineFragment other = elementOf(RipplePresetType, ripple);
    EXPECT_EQ(GradientMeshPreset::rebuildFrameArray(other, m_cancel), -1);
    EXPECT_EQ(GradientNoisePreset::rebuildFrameArray(other, m_cancel), -1);
    EXPECT_TRUE(QDir(BuildTask::frameArrayFolder())
                    .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());
}

TEST_F(FrameArrayRenderTest, WithoutTheBuildNothingIsWritten)
{
    const PerlinNoiseParams noise =
        RendererCases::noisePayload(caseNamed("noise", "perlin_one_octave"));
    const TimelineFragment element = elementOf(PerlinNoisePresetType, noise);
    const QString folder = BuildTask::frameArrayFolder();
    BuildTask::stopPool();
    EXPECT_EQ(GradientNoisePreset::rebuildFrameArray(element, m_cancel), -1);
    EXPECT_TRUE(
        QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

// Counts its calls and raises the cancel flag while it paints frame `stopFrame`.
class CancellingRenderer final : public FrameArrayRenderer
{
public:
    CancellingRenderer(std::atomic<bool>& cancel, std::uint32_t frames, std::uint32_t stopFrame)
        : m_cancel(cancel), m_frames(frames), m_stopFrame(stopFrame)
    {
    }
    std::uint32_t frameCount(std::int32_t) const override { return m_frames; }
    RGBData colourAt(std::int32_t, std::int32_t, double phase) const override
    {
        ++calls;
        if (phase == double(m_stopFrame) / double(m_frames))
            m_cancel = true;
        return RGBData::fromRgb(1, 2, 3);
    }
    mutable int calls = 0;

private:
    std::atomic<bool>& m_cancel;
    std::uint32_t m_frames;
    std::uint32_t m_stopFrame;
};

TEST_F(FrameArrayRenderTest, ACancelledRenderStopsAfterItsFrameAndLeavesNoFile)
{
    const PerlinNoiseParams noise =
        RendererCases::noisePayload(caseNamed("noise", "perlin_one_octave"));
    const TimelineFragment element = elementOf(PerlinNoisePresetType, noise);
    CancellingRenderer renderer(m_cancel, 10, 2);
    EXPECT_EQ(renderFrameArray(element, BuildTask::frameArrayFolder(), m_cancel, renderer), 1);
    EXPECT_EQ(renderer.calls, 3 * 11);
    EXPECT_TRUE(QDir(BuildTask::frameArrayFolder())
                    .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());
    // The next request renders the whole loop.
    m_cancel = false;
    CancellingRenderer again(m_cancel, 10, 10);
    EXPECT_EQ(renderFrameArray(element, BuildTask::frameArrayFolder(), m_cancel, again), 1);
    EXPECT_EQ(again.calls, 10 * 11);
    EXPECT_EQ(FrameFolder::read(fileOf(m_frameArrayId)).size(), 12 + 33 * 10);
}

TEST_F(FrameArrayRenderTest, AFlagRaisedBeforeTheRenderPaintsNothing)
{
    const PerlinNoiseParams noise =
        RendererCases::noisePayload(caseNamed("noise", "perlin_one_octave"));
    const TimelineFragment element = elementOf(PerlinNoisePresetType, noise);
    m_cancel = true;
    CancellingRenderer renderer(m_cancel, 10, 10);
    EXPECT_EQ(renderFrameArray(element, BuildTask::frameArrayFolder(), m_cancel, renderer), 1);
    EXPECT_EQ(renderer.calls, 0);
    EXPECT_FALSE(QFile::exists(fileOf(m_frameArrayId)));
}

TEST_F(FrameArrayRenderTest, ALoopShorterThanAFrameRendersNothing)
{
    PerlinNoiseParams noise = RendererCases::noisePayload(caseNamed("noise", "perlin_one_octave"));
    noise.period = {true, 30};
    const TimelineFragment element = elementOf(PerlinNoisePresetType, noise);
    EXPECT_EQ(GradientNoisePreset::rebuildFrameArray(element, m_cancel), 1);
    EXPECT_EQ(FrameFolder::read(fileOf(m_frameArrayId)), frameHeader(0x5581669b, 33, 0));
}

TEST_F(FrameArrayRenderTest, AMatrixWithoutColourCellsGetsFramesWithoutChannels)
{
    const Archive::ObjectId dimmers = addModel({ColourDefinition{false}, ColourDefinition{false}});
    Archive::ObjectId fixture = Archive::INVALID_OBJECT;
    const std::vector<std::uint32_t> elements = addFixture(dimmers, fixture);
    auto matrix = Archive::ObjectPtr<PixelMatrix>::create();
    matrix->setSize(QSize(2, 1));
    Archive::ObjectId matrixId = Archive::INVALID_OBJECT;
    edit([&] {
        matrix->addFixture(PixmatFixtureInfo(fixture, elements[0], QPoint(0, 0)));
        matrix->addFixture(PixmatFixtureInfo(fixture, elements[1], QPoint(1, 0)));
        Archive::addObject(getArrayIdForType<PixelMatrix>(), matrixId, matrix);
    });
    PerlinNoiseParams noise = RendererCases::noisePayload(caseNamed("noise", "perlin_one_octave"));
    noise.period = {true, 140};
    TimelineFragment element = elementOf(PerlinNoisePresetType, noise);
    element.getTimelineEl().linkedRows = {FixOrGroupKey::pixelMatrix(matrixId)};
    EXPECT_EQ(GradientNoisePreset::rebuildFrameArray(element, m_cancel), 1);
    EXPECT_EQ(FrameFolder::read(fileOf(m_frameArrayId)), frameHeader(0x5581669b, 0, 4));
}

} // namespace frame_array_render_test
