#include "components/lx_engine/playback/playback_engine.h"

#include <gtest/gtest.h>

namespace {

// Engine times of a few ticks, with an operation between two of them.
class EngineTimeTest : public ::testing::Test
{
protected:
    PlaybackEngine engine;
};

TEST_F(EngineTimeTest, FullRateFollowsTheClock)
{
    engine.tick(1234);
    EXPECT_EQ(engine.getEngineTime(), 1234);
    EXPECT_EQ(engine.getRate(), 0x10000);
}

TEST_F(EngineTimeTest, RoundedProductPlusOffset)
{
    // ((1001 x 0x8000 << 16) + 0x80000000) >> 32 = 500.5 rounded up.
    engine.setRate(0x8000);
    engine.tick(1001);
    EXPECT_EQ(engine.getEngineTime(), 501 + engine.getOffset());
}

TEST_F(EngineTimeTest, RateChangeKeepsTimeContinuous)
{
    engine.tick(1000);
    const std::int64_t before = engine.getEngineTime();
    engine.setRate(0x20000);
    engine.setNow(1000);
    EXPECT_EQ(engine.getEngineTime(), before);
    engine.tick(1100);
    EXPECT_EQ(engine.getEngineTime(), before + 200);
}

TEST_F(EngineTimeTest, FreezeHoldsAndUnfreezeResumesAtSavedRate)
{
    engine.setRate(0x20000);
    engine.tick(500);
    const std::int64_t held = engine.getEngineTime();
    engine.setFrozen(true);
    engine.tick(900);
    EXPECT_EQ(engine.getEngineTime(), held);
    EXPECT_EQ(engine.getRate(), 0);
    engine.setRate(0x30000); // only remembered while frozen
    EXPECT_EQ(engine.getSavedRate(), 0x30000);
    engine.setFrozen(false);
    EXPECT_EQ(engine.getRate(), 0x30000);
    engine.setNow(900);
    EXPECT_EQ(engine.getEngineTime(), held);
    engine.tick(1000);
    EXPECT_EQ(engine.getEngineTime(), held + 300);
}

TEST_F(EngineTimeTest, JumpNeverGoesBelowZero)
{
    engine.tick(200);
    PlaybackCommand jump(PlaybackCommand::JumpTime);
    jump.setHalves(-500, 0);
    engine.processCommand(jump);
    EXPECT_EQ(engine.getEngineTime(), 0);
    engine.tick(260);
    EXPECT_EQ(engine.getEngineTime(), 60);

    PlaybackCommand forward(PlaybackCommand::JumpTime);
    forward.setHalves(1000, 0);
    engine.processCommand(forward);
    EXPECT_EQ(engine.getEngineTime(), 1060);
}

} // namespace
