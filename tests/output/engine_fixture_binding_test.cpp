// The engine binding a patched fixture to the real drivers: after loading the programming the
// Art-Net frame carries the element's 16-bit channel coarse then fine, its 8-bit channel, its
// fixed-value channel and its mirrored channel where the model's definition puts them, and a
// change to a model of the same structure binds the records again from the new definition.
#include "output/output_drivers.h"

#include "components/lx_engine/playback/controller_outputs.h"
#include "components/lx_engine/playback/playback_engine.h"
#include "model/fixture.h"
#include "model/fixture_model.h"
#include "model/fixture_model_element.h"
#include "model/patch_record.h"

#include "output_driver_frames.h"

#include "archive/array_transponder.h"
#include "archive/edit_transaction.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

Parameter engineBindingParameter(std::uint8_t type, std::uint16_t offset, std::uint16_t value)
{
    Parameter parameter;
    parameter.type = type;
    parameter.patchOffset = offset;
    parameter.defaultValue = value;
    const bool wide = type == Parameter::Ltp16Bit;
    parameter.ranges.push_back(ParamRange(0, wide ? 0xFFFF : 0xFF, QStringLiteral("Range")));
    return parameter;
}

// Five channels in patch group 0: Pan 16-bit at 0-1, Gobo at 2, a fixed value at 3 and, when
// asked, channel 4 mirroring the Gobo channel.
FixtureModel engineBindingModel(std::uint8_t fixedValue, bool mirror)
{
    FixtureModelElement element;
    element.patchPoints.push_back(PatchPointData(0, 5));
    element.parameters[8] = engineBindingParameter(Parameter::Ltp16Bit, 0, 0x1234);
    element.parameters[15] = engineBindingParameter(Parameter::Ltp8Bit, 2, 0x56);
    ConstChanInfo fixed;
    fixed.channel = 3;
    fixed.value = fixedValue;
    element.constants.push_back(fixed);
    if (mirror) {
        DuplicateChanInfo duplicate;
        duplicate.destination = 4;
        duplicate.source = 2;
        element.duplicates.push_back(duplicate);
    }
    FixtureModel model;
    model.setElements({element});
    return model;
}

class EngineFixtureBindingTest : public OutputDriverDatabaseTest
{
protected:
    void SetUp() override
    {
        OutputDriverDatabaseTest::SetUp();
        previousFactory = OutputDrivers::install();
    }
    void TearDown() override
    {
        watchers.clear();
        engine.reset();
        ControllerOutputs::setDriverFactory(previousFactory);
        OutputDriverDatabaseTest::TearDown();
    }

    void load()
    {
        engine = std::make_unique<PlaybackEngine>();
        engine->loadProgramming(QStringLiteral("/nonexistent"), false);
        for (Archive::ArrayId arrayId : {2u, 30u}) {
            auto watcher = std::make_unique<Archive::ArrayTransponder>(arrayId, dbId);
            watcher->callback = [this](const Archive::ArrayChangeSignal& change) {
                engine->onArrayChanged(change.arrayId, *change.changes);
            };
            watchers.push_back(std::move(watcher));
        }
    }

    // The channel bytes 20-24 of the universe's frame after two ticks (the first after a load
    // or a change computes, the second sends).
    std::vector<std::uint8_t> patchedBytes(std::int64_t& now)
    {
        takeFrames();
        engine->tick(now);
        engine->tick(now + 6);
        now += 12;
        const auto frames = takeFrames();
        if (frames.empty())
            return {};
        const DriverFrameRecorder::Frame& frame = frames.back();
        EXPECT_EQ(frame.word(0), 4);
        EXPECT_EQ(frame.word(66), 3);
        return std::vector<std::uint8_t>(frame.bytes.begin() + 68 + 20,
                                         frame.bytes.begin() + 68 + 25);
    }

    OutputDriverFactory previousFactory;
    std::unique_ptr<PlaybackEngine> engine;
    std::vector<std::unique_ptr<Archive::ArrayTransponder>> watchers;
};

TEST_F(EngineFixtureBindingTest, LoadedPatchFollowsTheModelAndItsChange)
{
    const Archive::ObjectId first =
        add(Archive::ObjectPtr<FixtureModel>::create(engineBindingModel(0x77, true)));
    const Archive::ObjectId second =
        add(Archive::ObjectPtr<FixtureModel>::create(engineBindingModel(0x88, false)));
    Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
    std::uint32_t element = 0;
    edit([&] {
        Archive::addObject(2, fixtureId, Archive::ObjectPtr<Fixture>::create());
        auto fixture = Archive::ObjectPtr<Fixture>::edit(fixtureId);
        fixture->setModel(first);
        element = fixture->elementIds().front();
    });
    const std::int32_t controller = addController(1);
    edit([&] {
        auto universe = Archive::ObjectPtr<Universe>::create(
            std::uint32_t(controller), UniverseAddress(OutputDriverType::ArtNet, 3));
        universe->addPatchRecord(PatchRecord(element, 0, 20, 5));
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(30, id, universe);
    });
    load();
    std::int64_t now = 0;
    EXPECT_EQ(patchedBytes(now), (std::vector<std::uint8_t>{0x12, 0x34, 0x56, 0x77, 0x56}));

    edit([&] { Archive::ObjectPtr<Fixture>::edit(fixtureId)->changeModel(second); });
    engine->onEditEnded();
    engine->applyPendingChanges();
    EXPECT_EQ(patchedBytes(now), (std::vector<std::uint8_t>{0x12, 0x34, 0x56, 0x88, 0}));
}

} // namespace
