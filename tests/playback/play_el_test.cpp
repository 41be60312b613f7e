#include "play_el_doubles.h"

#include "components/lx_engine/playback/line_aligned_blocks.h"

#include "model/programming/crossfade_path.h"

#include "zelkor_core/print_capture.h"

#include <gtest/gtest.h>

#include <boost/pool/pool.hpp>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using PlayElDoubles::ElementFixture;
using PlayElDoubles::LevelPlayEl;

bool printed(const std::string& text)
{
    for (const std::string& line : PrintCapture::texts())
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

CurveSamples::Samples constantSamples(std::int32_t value)
{
    CurveSamples::Samples samples;
    samples.fill(value);
    return samples;
}

class PlayElTest : public ElementFixture
{
protected:
    PlayElTest() : param(4, fixture, info, 0, false)
    {
        info.crossfade = 0x35; // default path 5 (low 4 bits)
    }

    // An element of a playback at priority 0 with its fade from 100 to 200.
    LevelPlayEl& element()
    {
        if (!el) {
            el = std::make_unique<LevelPlayEl>(addPlayback(0), 0x00020007, 10);
            el->startTime = 100;
            el->fadeTime = 100;
        }
        return *el;
    }

    void setPath(std::size_t index, const CurveSamples::Samples& samples)
    {
        engine.setCrossfadePath(index, Archive::ConstObjectPtr<CrossfadePath>(
                                           std::make_shared<CrossfadePath>("p", samples)));
    }

    Parameter info = channel(Parameter::Ltp8Bit);
    PlayParam param;
    std::unique_ptr<LevelPlayEl> el;
};

TEST_F(PlayElTest, IdSplitsIntoElementKeyAndLookInstance)
{
    EXPECT_EQ(element().elementKey, 7);
    EXPECT_EQ(element().lookInstance, 2);
    EXPECT_EQ(element().getState(), PlayEl::Normal);
}

TEST_F(PlayElTest, ModifyRunsFromAToBAlongTheLinearPathOfAnEmptySlot)
{
    struct Case
    {
        std::int32_t now;
        std::int32_t out;
        std::int32_t fraction;
        bool running;
    };
    // a = 0, b = 200; fraction -1 means untouched.
    const Case cases[] = {{50, 0, -1, true},        {100, 0, 0x10000, true},
                          {150, 100, 0x8000, true}, {175, 150, 0x4000, true},
                          {200, 200, -1, false},    {400, 200, -1, false}};
    for (const Case& c : cases) {
        element().playback.position = c.now;
        std::int32_t out = -7;
        std::int32_t fraction = -1;
        EXPECT_EQ(element().modify(out, fraction, 0, 200, 0), c.running) << c.now;
        EXPECT_EQ(out, c.out) << c.now;
        EXPECT_EQ(fraction, c.fraction) << c.now;
    }
    EXPECT_TRUE(element().hasFlag(PlayEl::Contributed));
    EXPECT_TRUE(element().playback.activeThisTick);
}

TEST_F(PlayElTest, ModifyTakesTheGivenPathOrTheElementsOwn)
{
    setPath(3, constantSamples(0x10000)); // already at the end
    setPath(6, constantSamples(0));       // still at the start
    element().setPath(6);
    element().playback.position = 150;
    std::int32_t out = 0;
    std::int32_t fraction = 0;
    element().modify(out, fraction, 0, 200, 0);
    EXPECT_EQ(out, 200); // the element's path 6: a curve of 0 keeps b
    element().modify(out, fraction, 0, 200, 3);
    EXPECT_EQ(out, 0);
}

TEST_F(PlayElTest, AnOvershootingPathIsLimitedToTheChannelRange)
{
    setPath(7, constantSamples(0x20000));
    element().setPath(7);
    element().playback.position = 150;
    std::int32_t out = 0;
    std::int32_t fraction = 0;
    element().modify(out, fraction, 0, 100, 0); // 100 - 2 x 100
    EXPECT_EQ(out, 0);
    element().modify(out, fraction, 60000, 0, 0); // 2 x 60000
    EXPECT_EQ(out, 0xFFFF);
}

TEST_F(PlayElTest, APathBeyondTheTableIsReportedAndLinear)
{
    PrintCapture capture;
    element().playback.position = 150;
    std::int32_t out = 0;
    std::int32_t fraction = 0;
    element().modify(out, fraction, 0, 200, 16);
    EXPECT_EQ(out, 100);
    EXPECT_TRUE(printed("Assert: 'p < Pendax::MAX_CROSSFADEPATH_OBJECTS' is FALSE at line 688 in "
                        "file components/lx_engine/playback/playback_engine"));
}

TEST_F(PlayElTest, ModifyFractionFollowsTheFadeAndRunsBackWhileReleasing)
{
    const std::int32_t times[] = {50, 100, 125, 200, 300};
    const std::int32_t normal[] = {0, 0, 0x4000, 0x10000, 0x10000};
    const std::int32_t releasing[] = {0x10000, 0x10000, 0xC000, 0, 0};
    bool transparent = false;
    for (int i = 0; i < 5; ++i) {
        element().playback.position = times[i];
        element().setState(PlayEl::Normal);
        EXPECT_EQ(element().modifyFraction(transparent), normal[i]) << times[i];
        element().setState(PlayEl::Releasing);
        EXPECT_EQ(element().modifyFraction(transparent), releasing[i]) << times[i];
    }
    EXPECT_FALSE(transparent);
}

TEST_F(PlayElTest, ReleaseOfAContributedElementStartsItsReleaseFade)
{
    element().setFlag(PlayEl::Contributed);
    element().setFlag(PlayEl::Started);
    element().setFlag(PlayEl::AutoPath);
    element().setPath(1);
    EXPECT_TRUE(element().release(param, 500, 80, false));
    EXPECT_EQ(element().getState(), PlayEl::Releasing);
    EXPECT_FALSE(element().hasFlag(PlayEl::Started));
    EXPECT_EQ(element().startTime, 500);
    EXPECT_EQ(element().fadeTime, 80);
    EXPECT_EQ(element().getPath(), 5); // the parameter's default path again
}

TEST_F(PlayElTest, ReleaseWithoutFadeOrContributionKillsOrAsksForErasure)
{
    struct Case
    {
        bool contributed;
        std::int32_t fade;
        bool kill;
        bool result;
        PlayEl::State state;
    };
    const Case cases[] = {{true, 0, true, true, PlayEl::Finished},
                          {true, 0, false, false, PlayEl::Normal},
                          {false, 80, true, true, PlayEl::Finished},
                          {false, 80, false, false, PlayEl::Normal}};
    for (const Case& c : cases) {
        LevelPlayEl e(addPlayback(0), 1, 10);
        if (c.contributed)
            e.setFlag(PlayEl::Contributed);
        EXPECT_EQ(e.release(param, 500, c.fade, c.kill), c.result);
        EXPECT_EQ(e.getState(), c.state);
    }
}

TEST_F(PlayElTest, ASecondReleaseOnlyShortensTheRunningOne)
{
    element().setFlag(PlayEl::Contributed);
    element().release(param, 500, 100, true); // ends at 600
    EXPECT_TRUE(element().release(param, 520, 200, true));
    EXPECT_EQ(element().startTime, 500);
    EXPECT_EQ(element().fadeTime, 100);
    element().setFlag(PlayEl::Contributed);
    EXPECT_TRUE(element().release(param, 520, 30, true)); // ends at 550
    EXPECT_EQ(element().startTime, 520);
    EXPECT_EQ(element().fadeTime, 30);
}

TEST_F(PlayElTest, AFinishedElementStaysFinished)
{
    element().setFlag(PlayEl::Contributed);
    element().kill();
    EXPECT_TRUE(element().release(param, 500, 100, true));
    EXPECT_EQ(element().getState(), PlayEl::Finished);
    EXPECT_FALSE(element().release(param, 500, 100, false));
}

TEST_F(PlayElTest, ZeroAndNegativeFadesEndAtOnce)
{
    for (std::int32_t fade : {0, -5, -0x7FFFFFFF}) {
        element().fadeTime = fade;
        element().setState(PlayEl::Normal);
        element().playback.position = 100;
        std::int32_t out = 0;
        std::int32_t fraction = -1;
        EXPECT_FALSE(element().modify(out, fraction, 0, 200, 0)) << fade;
        EXPECT_EQ(out, 200);
        bool transparent = false;
        EXPECT_EQ(element().modifyFraction(transparent), 0x10000);
    }
}

TEST_F(PlayElTest, SetTimingTakesTheDefaultPathForPathZero)
{
    element().setTiming(4, param, 1000, 50, 25, 0);
    EXPECT_EQ(element().startTime, 1025);
    EXPECT_EQ(element().fadeTime, 50);
    EXPECT_EQ(element().getPath(), 5);
    EXPECT_TRUE(element().hasFlag(PlayEl::AutoPath));

    LevelPlayEl given(addPlayback(0), 1, 10);
    given.setTiming(4, param, 0, 0, 0, 0x17);
    EXPECT_EQ(given.getPath(), 7);
    EXPECT_FALSE(given.hasFlag(PlayEl::AutoPath));
}

TEST_F(PlayElTest, RefreshCallsTheRefreshOfTheState)
{
    element().playback.position = 1000;
    element().refresh(param);
    EXPECT_EQ(element().refreshes, 1);
    element().setState(PlayEl::Releasing);
    element().refresh(param);
    EXPECT_EQ(element().refreshes, 2);
    element().kill();
    EXPECT_TRUE(element().refresh(param));
    EXPECT_EQ(element().refreshes, 2);
}

TEST_F(PlayElTest, ElementsComeFromTheirClassPoolAndReturnToIt)
{
    PlaybackBase& owner = addPlayback(0);
    auto first = std::make_unique<LevelPlayEl>(owner, 1, 10);
    EXPECT_TRUE(PlayElPool::poolOf<LevelPlayEl>().is_from(first.get()));
    const void* address = first.get();
    first.reset();
    auto second = std::make_unique<LevelPlayEl>(owner, 2, 20);
    EXPECT_EQ(static_cast<const void*>(second.get()), address);
}

// A pool grown past a huge page takes its large blocks on huge-page boundaries; every object stays
// on a line of its own, distinct and writable, and the pool hands every block back.
TEST(LineAlignedBlocks, SmallAndHugeBlocksKeepTheirAlignmentAndSize)
{
    for (const std::size_t bytes :
         {std::size_t(1), std::size_t(100), std::size_t(4096), LineAlignedBlocks::hugePage - 1,
          LineAlignedBlocks::hugePage, 2 * LineAlignedBlocks::hugePage + 1}) {
        char* block = LineAlignedBlocks::malloc(bytes);
        ASSERT_NE(block, nullptr) << bytes;
        const auto address = reinterpret_cast<std::uintptr_t>(block);
        EXPECT_EQ(address % LineAlignedBlocks::alignment, 0u) << bytes;
        if (bytes >= LineAlignedBlocks::hugePage)
            EXPECT_EQ(address % LineAlignedBlocks::hugePage, 0u) << bytes;
        std::memset(block, 0xA5, bytes);
        EXPECT_EQ(static_cast<unsigned char>(block[bytes - 1]), 0xA5u);
        LineAlignedBlocks::free(block);
    }
    EXPECT_EQ(LineAlignedBlocks::malloc(std::size_t(-1) - 8), nullptr);

    boost::pool<LineAlignedBlocks> pool(64, 32);
    std::vector<void*> objects;
    std::set<std::uintptr_t> addresses;
    // Blocks of 32, 64, ... objects: the last is over a huge page.
    for (int i = 0; i < 40000; ++i) {
        void* object = pool.malloc();
        ASSERT_NE(object, nullptr);
        const auto address = reinterpret_cast<std::uintptr_t>(object);
        ASSERT_EQ(address % 64, 0u);
        std::memset(object, i & 0xFF, 64);
        addresses.insert(address);
        objects.push_back(object);
    }
    EXPECT_EQ(addresses.size(), objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i)
        ASSERT_EQ(*static_cast<unsigned char*>(objects[i]), i & 0xFF);
    for (void* object : objects)
        pool.free(object);
    EXPECT_TRUE(pool.purge_memory());
}

using PlayElDeathTest = PlayElTest;

TEST_F(PlayElDeathTest, ThePlaceholderSlotIsATrap)
{
    LevelPlayEl element(addPlayback(0), 1, 10);
    EXPECT_DEATH(
        {
            setDebugPrintWriter(&printToStderr);
            element.placeholder();
        },
        "Trap: 'true' is TRUE at line 28 in file playback/playel");
}

} // namespace
