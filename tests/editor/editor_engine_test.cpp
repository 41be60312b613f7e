// The editor against the real playback engine: an edit goes out as the override look and the
// engine then plays the edited value on the element.
#include "playback/api_test_support.h"
#include "playback/recording_output_driver.h"

#include "editor/editor.h"
#include "editor/look_provider.h"

#include "components/lx_engine/playback/parameter_capture.h"

#include "zelkor_core/app/selection_manager.h"

#include <gtest/gtest.h>

namespace {

class EmptyLookProvider : public LookProvider
{
public:
    LookReference getLook() const override { return LookReference(std::make_shared<Look>()); }
    std::int32_t spaceId() const override { return -1; }
};

class EditorEngineTest : public ApiTest::EngineApiTest
{
protected:
    void SetUp() override
    {
        EngineApiTest::SetUp();
        restoreOverrideSlots();
        const Archive::ObjectId controller = addController();
        addUniverse(controller, OutputDriverType::Dmx, 0, {PatchRecord(elementIds[0], 0, 10, 2)});
        PlaybackAPI::loadProject(-1, QStringLiteral("/project"), false);
    }
    void TearDown() override
    {
        if (engine.isRunning())
            PlaybackAPI::stopEngine();
        PlaybackAPI::unloadProject();
        EngineApiTest::TearDown();
    }

    OutputTest::RecordingDriverFactory drivers;
};

TEST_F(EditorEngineTest, EditedIntensityPlaysThroughTheOverrideLook)
{
    PlaybackAPI::startEngine();
    PlaybackAPI::resumeTicks();
    SelectionManager selection({{3, 2000}});
    Editor editor(&selection, {});
    editor.reloadProject();
    bitvector ids(2000);
    ids.set(elementIds[0]);
    selection.select(3, ids, SelectionManager::ClearAndSelect);
    editor.rebuildSelection();
    editor.setLookProvider(std::make_shared<EmptyLookProvider>());

    FunctionValue full;
    full.position = 65536;
    editor.setFunctionValue(0, full);
    PlaybackAPI::waitForEngine();
    ParameterCapture capture;
    PlaybackAPI::captureParameterState(std::int32_t(elementIds[0]), 0, capture);
    EXPECT_NE(capture.found, 0);
    EXPECT_GT(capture.level, 0);

    editor.releaseFunction(0);
    editor.setLookProvider(nullptr);
    PlaybackAPI::waitForEngine();
    std::uint16_t level = 0xFFFF;
    EXPECT_TRUE(PlaybackAPI::getParameterLevel(std::int32_t(elementIds[0]), 0, level));
    EXPECT_EQ(level, 0);
}

} // namespace
