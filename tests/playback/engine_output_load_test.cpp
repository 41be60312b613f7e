#include "components/lx_engine/playback/controller_outputs.h"
#include "components/lx_engine/playback/play_fix_element.h"
#include "components/lx_engine/playback/play_param_base.h"
#include "components/lx_engine/playback/playback_engine.h"

#include "engine_test_project.h"
#include "recording_output_driver.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class EngineOutputLoadTest : public EngineProjectTest
{
protected:
    OutputTest::RecordingDriverFactory factory;
    PlaybackEngine engine;
};

TEST_F(EngineOutputLoadTest, LoadedUniversesMakeTheirTypesDrivers)
{
    const Archive::ObjectId model = addModel({{8, 0x60}});
    const std::uint32_t element = addFixture(model, 1).front();
    const Archive::ObjectId controller = addController(3);
    const std::uint16_t types[] = {1, 4, 8, 16, 32, 64, 128, 256};
    for (const std::uint16_t type : types)
        addUniverse(controller, static_cast<OutputDriverType>(type), 1);
    addUniverse(controller, OutputDriverType::ArtNet, 2, {PatchRecord(element, 0, 0, 1)});
    addUniverse(0xFFFFFFFFu, OutputDriverType::Sacn, 9);
    addUniverse(17, OutputDriverType::Sacn, 10);

    engine.loadProgramming(QStringLiteral("/nonexistent"), false);
    const ControllerOutputs* outputs = engine.outputSet(controller);
    ASSERT_NE(outputs, nullptr);
    EXPECT_EQ(outputs->driverTypes(), (std::vector<std::uint16_t>{1, 4, 8, 16, 64, 128, 256}));
    EXPECT_EQ(outputs->universeCount(4), 2);
    EXPECT_EQ(outputs->universeCount(16), 1);
    ASSERT_EQ(factory.log->made.size(), 7u);
    for (const OutputTest::MadeDriver& made : factory.log->made)
        EXPECT_EQ(made.flag, made.type == 128) << made.type;

    // After loading the first tick sends nothing, the second what the first computed.
    engine.tick(0);
    EXPECT_EQ(factory.log->frameCount(), 0u);
    engine.tick(6);
    const auto frames = factory.log->framesOf(UniverseAddress(OutputDriverType::ArtNet, 2));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].bytes[0], 0x60);
    EXPECT_EQ(factory.log->passOrder.size(), 7u);

    // Clearing destroys every driver with its output set.
    engine.clearProgramming();
    EXPECT_EQ(engine.outputSet(controller), nullptr);
    EXPECT_EQ(factory.log->destroyed, 7);
}

} // namespace
