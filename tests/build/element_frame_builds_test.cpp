// The requests of a frame-array key through the real build queue: a Build renders the element
// and its Distribute writes one filtered file per pixel-capable controller (under new names when
// the frames were rewritten), controllers added and removed get and lose their files, elements
// that are not pre-rendered make nothing, and files that cannot be trusted are rendered again.
#include "element_frames_support.h"

#include "zelkor_core/print_capture.h"

#include "build/element_frame_builds.h"
#include "build/starfield_preset.h"

#include "model/programming/media_params.h"
#include "model/programming/starfield_params.h"
#include "model/programming/timeline_el_type.h"

#include "archive/archive_exception.h"
#include "archive/edit_transaction.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace element_frame_builds_test {

constexpr Archive::ObjectId timelineId = 4;
constexpr std::uint32_t pixelCapable[] = {1, 2, 3, 7, 10};
constexpr std::uint32_t notPixelCapable[] = {4, 5, 6, 8, 9};

class ElementFrameBuildsTest : public BuildTest::ElementFramesTest
{
protected:
    void SetUp() override
    {
        ElementFramesTest::SetUp();
        TimelineBuilder::installFrameArrayBuild();
        // Controller n is of device type n.
        for (HardwareType type = 1; type <= 10; ++type)
            addController(type, type);
        matrix = addMatrix(QSize(2, 2), {}, &elements);
        // Controller 1 outputs the middle two cells, controller 3 the last one.
        controllerOutputs[1] = bitvector(256);
        controllerOutputs[1].set(elements[1]);
        controllerOutputs[1].set(elements[2]);
        controllerOutputs[3] = bitvector(256);
        controllerOutputs[3].set(elements[3]);
        frameArray = addFrameArray(matrix);
    }

    static TimelineEl starfield()
    {
        TimelineEl el;
        el.setType(StarfieldPresetType);
        auto* payload = el.value.recordAs<StarfieldParams>();
        payload->background = RGBData::fromRgb(10, 20, 30);
        payload->star = RGBData::fromRgb(250, 240, 230);
        payload->starCount = 12;
        payload->value1 = 3;
        return el;
    }

    void queueBuild(std::uint32_t index)
    {
        TimelineBuilder::Operations codes;
        codes.addElementFrameArray(frameArray, index);
        BuildTask::queueControllerRebuild(timelineId, codes);
        ASSERT_TRUE(drained());
    }

    std::map<std::uint32_t, QUuid> slotMap() const
    {
        std::map<std::uint32_t, QUuid> result;
        for (std::uint32_t c = 1; c <= 10; ++c)
            result[c] = slotOf(frameArray, c);
        return result;
    }

    // The cells' bytes of every frame of the unfiltered file, as a filtered file holds them.
    QByteArray filteredFrom(const QByteArray& unfiltered, int offset, int length) const
    {
        const int frames = int(headerWord(unfiltered, 8));
        const int channels = int(headerWord(unfiltered, 4));
        QByteArray bytes = unfiltered.left(4);
        for (const std::uint32_t word : {std::uint32_t(length), std::uint32_t(frames)})
            for (int shift = 24; shift >= 0; shift -= 8)
                bytes.append(char((word >> shift) & 0xFF));
        for (int frame = 0; frame < frames; ++frame)
            bytes.append(unfiltered.mid(12 + frame * channels + offset, length));
        return bytes;
    }

    Archive::ObjectId matrix = 0;
    Archive::ObjectId frameArray = 0;
    std::vector<std::uint32_t> elements;
};

TEST_F(ElementFrameBuildsTest, ABuildFiltersOneFilePerPixelCapableController)
{
    const std::uint32_t index = addMatrixElement(timelineId, starfield(), matrix, frameArray);
    queueBuild(index);

    const QByteArray unfiltered = bytesOf(uuidOf(frameArray));
    ASSERT_EQ(unfiltered.size(), 12 + 300 * 12);
    const std::map<std::uint32_t, QUuid> slot = slotMap();
    for (const std::uint32_t c : pixelCapable) {
        SCOPED_TRACE(c);
        ASSERT_FALSE(slot.at(c).isNull());
        EXPECT_TRUE(QFileInfo::exists(fileOf(slot.at(c), true)));
    }
    for (const std::uint32_t c : notPixelCapable)
        EXPECT_TRUE(slot.at(c).isNull()) << c;
    EXPECT_EQ(bytesOf(slot.at(1), true), filteredFrom(unfiltered, 3, 6));
    EXPECT_EQ(bytesOf(slot.at(3), true), filteredFrom(unfiltered, 9, 3));
    EXPECT_EQ(bytesOf(slot.at(2), true), filteredFrom(unfiltered, 0, 0));
    // One ".fa" and five ".ffa" files, nothing else.
    EXPECT_EQ(QDir(folder.path() + "/framearrays").entryList(QDir::Files | QDir::Hidden).size(), 6);
}

// The renderers of the presets (gradient mesh, noise, ripple) go through the same requests: their
// element's unfiltered file is written and filtered for every pixel-capable controller.
TEST_F(ElementFrameBuildsTest, RenderedPixelEffectsAreBuiltAndFiltered)
{
    Archive::ObjectId timeline = timelineId;
    for (const std::int32_t type :
         {std::int32_t(PerlinNoisePresetType), std::int32_t(RipplePresetType),
          std::int32_t(GradientMeshPresetType)}) {
        SCOPED_TRACE(type);
        // Each effect on its own timeline and frame array.
        frameArray = addFrameArray(matrix);
        TimelineEl el;
        el.setType(type);
        const std::uint32_t index = addMatrixElement(timeline, el, matrix, frameArray);
        TimelineBuilder::Operations codes;
        codes.addElementFrameArray(frameArray, index);
        BuildTask::queueControllerRebuild(timeline++, codes);
        ASSERT_TRUE(drained());

        const QByteArray unfiltered = bytesOf(uuidOf(frameArray));
        ASSERT_GT(unfiltered.size(), 12);
        EXPECT_EQ(headerWord(unfiltered, 4), 12u);
        const std::map<std::uint32_t, QUuid> slot = slotMap();
        for (const std::uint32_t c : pixelCapable)
            EXPECT_TRUE(QFileInfo::exists(fileOf(slot.at(c), true))) << c;
        for (const std::uint32_t c : notPixelCapable)
            EXPECT_TRUE(slot.at(c).isNull()) << c;
        EXPECT_EQ(bytesOf(slot.at(1), true), filteredFrom(unfiltered, 3, 6));
    }
}

TEST_F(ElementFrameBuildsTest, AFileAlreadyThereKeepsTheControllersFiles)
{
    const std::uint32_t index = addMatrixElement(timelineId, starfield(), matrix, frameArray);
    queueBuild(index);
    const std::map<std::uint32_t, QUuid> before = slotMap();
    const QByteArray filtered = bytesOf(before.at(1), true);
    queueBuild(index);
    EXPECT_EQ(slotMap(), before);
    EXPECT_EQ(bytesOf(before.at(1), true), filtered);
}

TEST_F(ElementFrameBuildsTest, RewrittenFramesGiveEveryControllerANewFile)
{
    const std::uint32_t index = addMatrixElement(timelineId, starfield(), matrix, frameArray);
    queueBuild(index);
    const QUuid oldUuid = uuidOf(frameArray);
    const std::map<std::uint32_t, QUuid> before = slotMap();
    edit([&] { Archive::ObjectPtr<FrameArray>::edit(frameArray)->renewSlot(-1); });
    queueBuild(index);

    EXPECT_FALSE(QFileInfo::exists(fileOf(oldUuid)));
    EXPECT_TRUE(QFileInfo::exists(fileOf(uuidOf(frameArray))));
    const std::map<std::uint32_t, QUuid> after = slotMap();
    for (const std::uint32_t c : pixelCapable) {
        SCOPED_TRACE(c);
        EXPECT_NE(after.at(c), before.at(c));
        EXPECT_FALSE(QFileInfo::exists(fileOf(before.at(c), true)));
        EXPECT_TRUE(QFileInfo::exists(fileOf(after.at(c), true)));
    }
}

TEST_F(ElementFrameBuildsTest, ElementsThatAreNotPreRenderedMakeNothing)
{
    TimelineEl wave;
    wave.setType(Wave2DPresetType);
    const std::uint32_t index = addMatrixElement(timelineId, wave, matrix, frameArray);
    queueBuild(index);
    EXPECT_TRUE(
        QDir(folder.path() + "/framearrays").entryList(QDir::Files | QDir::Hidden).isEmpty());
    for (const auto& [c, uuid] : slotMap())
        EXPECT_TRUE(uuid.isNull()) << c;
    const std::atomic<bool> cancel(false);
    const auto timeline = timelineOf(timelineId);
    for (const std::int32_t type :
         {std::int32_t(ColourPresetType), std::int32_t(Wave2DPresetType), 9999}) {
        TimelineFragment element = *timeline->findElement(index);
        element.getTimelineEl().setType(type);
        EXPECT_EQ(TimelineBuilder::buildElementFrames(element, cancel), -1) << type;
    }
}

TEST_F(ElementFrameBuildsTest, ABuildThatWroteNothingNamesNoSlot)
{
    TimelineEl media;
    media.setType(MediaPresetType);
    media.value.recordAs<MediaParams>()->clip = 999;
    const std::uint32_t index = addMatrixElement(timelineId, media, matrix, frameArray);
    queueBuild(index);
    EXPECT_TRUE(
        QDir(folder.path() + "/framearrays").entryList(QDir::Files | QDir::Hidden).isEmpty());
    for (const auto& [c, uuid] : slotMap())
        EXPECT_TRUE(uuid.isNull()) << c;
}

TEST_F(ElementFrameBuildsTest, ADistributeGivesAControllerWithoutSlotAName)
{
    const std::uint32_t index = addMatrixElement(timelineId, starfield(), matrix, frameArray);
    const std::atomic<bool> cancel(false);
    ASSERT_EQ(
        StarfieldPreset::rebuildFrameArray(*timelineOf(timelineId)->findElement(index), cancel), 1);
    TimelineBuilder::Operations codes;
    codes.addCode(6u << 28 | std::uint32_t(frameArray) << 16 | index);
    BuildTask::queueControllerRebuild(timelineId, codes);
    ASSERT_TRUE(drained());
    for (const std::uint32_t c : pixelCapable) {
        SCOPED_TRACE(c);
        ASSERT_FALSE(slotOf(frameArray, c).isNull());
        EXPECT_TRUE(QFileInfo::exists(fileOf(slotOf(frameArray, c), true)));
    }
    EXPECT_FALSE(QFileInfo::exists(fileOf(QUuid(), true)));
}

TEST_F(ElementFrameBuildsTest, ControllersAddedAndRemovedGetAndLoseTheirFile)
{
    const std::uint32_t index = addMatrixElement(timelineId, starfield(), matrix, frameArray);
    queueBuild(index);
    addController(1, 12);
    controllerOutputs[12] = bitvector(256);
    controllerOutputs[12].set(elements[0]);
    BuildTask::queueControllerChange(12, 1, true);
    ASSERT_TRUE(drained());
    const QUuid added = slotOf(frameArray, 12);
    ASSERT_FALSE(added.isNull());
    EXPECT_EQ(bytesOf(added, true), filteredFrom(bytesOf(uuidOf(frameArray)), 0, 3));

    const QUuid first = slotOf(frameArray, 1);
    BuildTask::queueControllerChange(1, 1, false);
    ASSERT_TRUE(drained());
    EXPECT_TRUE(slotOf(frameArray, 1).isNull());
    EXPECT_FALSE(QFileInfo::exists(fileOf(first, true)));
    EXPECT_TRUE(QFileInfo::exists(fileOf(added, true)));
}

TEST_F(ElementFrameBuildsTest, AFailedControllerEditIsReported)
{
    const PrintCapture capture;
    {
        // An edit already open on this thread makes the request's own edit fail.
        Archive::EditTransaction open;
        TimelineBuilder::addControllerFrameArray(frameArray, 3);
        TimelineBuilder::removeControllerFrameArray(frameArray, 3);
    }
    const std::string id = std::to_string(frameArray);
    EXPECT_EQ(PrintCapture::texts(),
              (std::vector<std::string>{
                  "[-1] Controller 3 failed to add to FrameArray ID " + id + "\n",
                  "[-1] Controller 3 failed to remove from FrameArray ID " + id + "\n"}));
    EXPECT_TRUE(slotOf(frameArray, 3).isNull());
}

// A controller id without a slot (beyond the slots, or the invalid id) changes neither the
// frame array's own name nor its frames.
TEST_F(ElementFrameBuildsTest, AControllerIdWithoutSlotLeavesTheFrameArrayAlone)
{
    const std::uint32_t index = addMatrixElement(timelineId, starfield(), matrix, frameArray);
    queueBuild(index);
    const QUuid uuid = uuidOf(frameArray);
    const std::map<std::uint32_t, QUuid> named = slotMap();
    for (const std::uint32_t c : {0xFFFFFFFFu, 40u, 1000u}) {
        SCOPED_TRACE(c);
        TimelineBuilder::addControllerFrameArray(frameArray, c);
        EXPECT_EQ(uuidOf(frameArray), uuid);
        TimelineBuilder::removeControllerFrameArray(frameArray, c);
        EXPECT_EQ(uuidOf(frameArray), uuid);
        EXPECT_EQ(slotMap(), named);
        EXPECT_TRUE(QFileInfo::exists(fileOf(uuid)));
    }
}

TEST_F(ElementFrameBuildsTest, AControllerWhoseNewSlotCannotBeCommittedIsSkippedQuietly)
{
    const std::uint32_t index = addMatrixElement(timelineId, starfield(), matrix, frameArray);
    const std::atomic<bool> cancel(false);
    const auto timeline = timelineOf(timelineId);
    ASSERT_EQ(StarfieldPreset::rebuildFrameArray(*timeline->findElement(index), cancel), 1);
    const PrintCapture capture;
    {
        // An edit already open on this thread makes every attempt at a new slot fail.
        Archive::EditTransaction open;
        TimelineBuilder::internalFilterFrameArray(timeline, index, true, cancel);
    }
    EXPECT_TRUE(PrintCapture::texts().empty());
    for (const auto& [c, uuid] : slotMap())
        EXPECT_TRUE(uuid.isNull()) << c;
    // Only the unfiltered file.
    EXPECT_EQ(QDir(folder.path() + "/framearrays").entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(ElementFrameBuildsTest, AFileOfTheUuidThatCannotBeTrustedIsRenderedAgain)
{
    const std::uint32_t index = addMatrixElement(timelineId, starfield(), matrix, frameArray);
    const auto header = [](std::uint32_t magic, std::uint32_t channels, std::uint32_t frames) {
        QByteArray bytes;
        for (int i = 0; i < 4; ++i)
            bytes.append(char((magic >> (8 * i)) & 0xFF));
        for (const std::uint32_t word : {channels, frames})
            for (int shift = 24; shift >= 0; shift -= 8)
                bytes.append(char((word >> shift) & 0xFF));
        return bytes;
    };
    const std::pair<const char*, QByteArray> untrusted[] = {
        {"cut short", header(MappedFile::magic, 12, 300).left(7)},
        {"another magic", header(0x12345678u, 12, 300) + QByteArray(3600, 'x')},
        {"counts beyond its size", header(MappedFile::magic, 12, 300) + QByteArray(120, 'x')},
        {"other counts", header(MappedFile::magic, 6, 600) + QByteArray(3600, 'x')},
    };
    const std::atomic<bool> cancel(false);
    const auto timeline = timelineOf(timelineId);
    for (const auto& [name, bytes] : untrusted) {
        SCOPED_TRACE(name);
        clearFrameArrayFileTable(false);
        QFile file(fileOf(uuidOf(frameArray)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        EXPECT_EQ(StarfieldPreset::rebuildFrameArray(*timeline->findElement(index), cancel), 1);
        const QByteArray rebuilt = bytesOf(uuidOf(frameArray));
        ASSERT_EQ(rebuilt.size(), 12 + 300 * 12);
        EXPECT_EQ(rebuilt.left(12), header(MappedFile::magic, 12, 300));
    }
    // A complete file of the same counts is trusted.
    clearFrameArrayFileTable(false);
    EXPECT_EQ(StarfieldPreset::rebuildFrameArray(*timeline->findElement(index), cancel), 0);
}

} // namespace element_frame_builds_test
