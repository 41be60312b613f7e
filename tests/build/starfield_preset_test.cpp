// The star-field frames against frames computed on their own from the star-field rules
// (tests/data/starfield/make_starfield_frames.py), and the cases around them: no stars, seed 0,
// cancellation, the fixed loop length and missing targets.
#include "element_frames_support.h"

#include "support/test_data_dir.h"

#include "build/starfield_preset.h"

#include "model/programming/starfield_params.h"
#include "model/programming/timeline_el_type.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <gtest/gtest.h>

#include <mutex>

namespace starfield_preset_test {

using BuildTest::Colour;

struct ReferenceCase
{
    QString name;
    int width = 0;
    int height = 0;
    int stars = 0;
    int seed = 0;
    Colour first{};
    Colour second{};
    std::vector<std::pair<std::uint32_t, std::vector<Colour>>> frames;
};

std::vector<ReferenceCase> referenceCases()
{
    std::vector<ReferenceCase> cases;
    QFile file(testDataPath("starfield/starfield_frames.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList words = in.readLine().split(' ', Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        if (words[0] == "case" && words.size() == 12) {
            ReferenceCase c;
            c.name = words[1];
            c.width = words[2].toInt();
            c.height = words[3].toInt();
            c.stars = words[4].toInt();
            c.seed = words[5].toInt();
            for (int i = 0; i < 3; ++i) {
                c.first[std::size_t(i)] = words[6 + i].toInt();
                c.second[std::size_t(i)] = words[9 + i].toInt();
            }
            cases.push_back(c);
        } else if (words[0] == "frame" && !cases.empty()) {
            const QStringList levels = in.readLine().split(' ', Qt::SkipEmptyParts);
            std::vector<Colour> colours;
            for (int i = 0; i + 2 < levels.size(); i += 3)
                colours.push_back(
                    {levels[i].toInt(), levels[i + 1].toInt(), levels[i + 2].toInt()});
            cases.back().frames.emplace_back(words[1].toUInt(), colours);
        }
    }
    return cases;
}

class StarfieldPresetTest : public BuildTest::ElementFramesTest
{
protected:
    static TimelineEl starfield(int stars, int seed, const Colour& first, const Colour& second)
    {
        TimelineEl el;
        el.setType(StarfieldPresetType);
        auto* payload = el.value.recordAs<StarfieldParams>();
        payload->background = RGBData::fromRgb(std::uint8_t(first[0]), std::uint8_t(first[1]),
                                               std::uint8_t(first[2]));
        payload->star = RGBData::fromRgb(std::uint8_t(second[0]), std::uint8_t(second[1]),
                                         std::uint8_t(second[2]));
        payload->time = 5000;
        payload->starCount = std::uint16_t(stars);
        payload->value1 = std::uint16_t(seed);
        return el;
    }

    // Renders the element into a fresh frame array; the build's answer, the file's bytes.
    int render(const TimelineEl& el, const QSize& size, QByteArray& bytes,
               const std::atomic<bool>& cancel = std::atomic<bool>(false))
    {
        const Archive::ObjectId matrix = addMatrix(size);
        const Archive::ObjectId frameArray = addFrameArray(matrix);
        const Archive::ObjectId timelineId = nextTimeline++;
        const std::uint32_t index = addMatrixElement(timelineId, el, matrix, frameArray);
        const auto timeline = timelineOf(timelineId);
        const int result =
            StarfieldPreset::rebuildFrameArray(*timeline->findElement(index), cancel);
        bytes = bytesOf(uuidOf(frameArray));
        return result;
    }

    Archive::ObjectId nextTimeline = 1;
};

TEST_F(StarfieldPresetTest, FramesMatchTheIndependentlyComputedOnes)
{
    const std::vector<ReferenceCase> cases = referenceCases();
    ASSERT_EQ(cases.size(), 3u);
    for (const ReferenceCase& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QByteArray bytes;
        ASSERT_EQ(
            render(starfield(c.stars, c.seed, c.first, c.second), QSize(c.width, c.height), bytes),
            1);
        ASSERT_GE(bytes.size(), 12);
        EXPECT_EQ(headerWord(bytes, 4), std::uint32_t(3 * c.width * c.height));
        EXPECT_EQ(headerWord(bytes, 8), 300u);
        for (const auto& [frame, expected] : c.frames) {
            SCOPED_TRACE(frame);
            EXPECT_EQ(frameColours(bytes, frame), expected);
        }
    }
}

TEST_F(StarfieldPresetTest, NoStarsGiveTheFirstColourEverywhereInEveryFrame)
{
    QByteArray bytes;
    ASSERT_EQ(render(starfield(0, 9, {12, 34, 56}, {200, 210, 220}), QSize(5, 4), bytes), 1);
    ASSERT_EQ(bytes.size(), 12 + 300 * 60);
    for (std::uint32_t frame = 0; frame < 300; ++frame)
        ASSERT_EQ(frameColours(bytes, frame), std::vector<Colour>(20, Colour{12, 34, 56})) << frame;
}

TEST_F(StarfieldPresetTest, SeedZeroRendersAsSeedOne)
{
    QByteArray zero;
    QByteArray one;
    QByteArray two;
    ASSERT_EQ(render(starfield(25, 0, {0, 0, 0}, {255, 255, 255}), QSize(6, 6), zero), 1);
    ASSERT_EQ(render(starfield(25, 1, {0, 0, 0}, {255, 255, 255}), QSize(6, 6), one), 1);
    ASSERT_EQ(render(starfield(25, 2, {0, 0, 0}, {255, 255, 255}), QSize(6, 6), two), 1);
    EXPECT_EQ(zero, one);
    EXPECT_NE(one, two);
}

TEST_F(StarfieldPresetTest, TheLoopHas300FramesWhateverTheElementsLength)
{
    for (const std::int32_t end : {1000, 120000}) {
        const Archive::ObjectId matrix = addMatrix(QSize(2, 2));
        const Archive::ObjectId frameArray = addFrameArray(matrix);
        const Archive::ObjectId timelineId = nextTimeline++;
        const std::uint32_t index = addMatrixElement(
            timelineId, starfield(3, 5, {1, 2, 3}, {4, 5, 6}), matrix, frameArray, 0, end);
        const auto timeline = timelineOf(timelineId);
        std::atomic<bool> cancel(false);
        ASSERT_EQ(StarfieldPreset::rebuildFrameArray(*timeline->findElement(index), cancel), 1);
        EXPECT_EQ(headerWord(bytesOf(uuidOf(frameArray)), 8), 300u) << end;
        // The file is there now: a second build finds it.
        EXPECT_EQ(StarfieldPreset::rebuildFrameArray(*timeline->findElement(index), cancel), 0);
    }
}

// The writer of a cancelled build is discarded: no final file, no part file beside it, and the
// table's file is closed, so nothing stays mapped.
TEST_F(StarfieldPresetTest, ACancelledRenderAnswersOneAndLeavesNoFile)
{
    QByteArray bytes;
    const std::atomic<bool> cancel(true);
    EXPECT_EQ(render(starfield(10, 3, {0, 0, 0}, {9, 9, 9}), QSize(3, 3), bytes, cancel), 1);
    EXPECT_TRUE(bytes.isEmpty());
    const QDir arrays(folder.path() + "/framearrays/");
    EXPECT_TRUE(arrays.entryList({"*.part"}, QDir::Files | QDir::Hidden).isEmpty());
    const std::lock_guard<FrameArrayFileTable::Mutex> lock(FrameArrayFileTable::mutex());
    ASSERT_FALSE(FrameArrayFileTable::entries().empty());
    for (const auto& [id, entry] : FrameArrayFileTable::entries()) {
        EXPECT_EQ(entry.file->openCount(), 0) << id;
        EXPECT_EQ(entry.file->address(), nullptr) << id;
    }
}

TEST_F(StarfieldPresetTest, AMissingMatrixOrFrameArraySkipsTheElement)
{
    const Archive::ObjectId matrix = addMatrix(QSize(2, 2));
    const Archive::ObjectId frameArray = addFrameArray(matrix);
    const TimelineEl el = starfield(3, 5, {1, 2, 3}, {4, 5, 6});
    const std::uint32_t noMatrix = addMatrixElement(1, el, 77, frameArray);
    const std::uint32_t noFrameArray = addMatrixElement(2, el, matrix, 88);
    const std::atomic<bool> cancel(false);
    EXPECT_EQ(StarfieldPreset::rebuildFrameArray(*timelineOf(1)->findElement(noMatrix), cancel),
              -1);
    EXPECT_EQ(StarfieldPreset::rebuildFrameArray(*timelineOf(2)->findElement(noFrameArray), cancel),
              -1);
    EXPECT_FALSE(QFileInfo::exists(fileOf(uuidOf(frameArray))));
}

} // namespace starfield_preset_test
