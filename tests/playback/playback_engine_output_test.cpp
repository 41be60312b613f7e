#include "components/lx_engine/playback/controller_outputs.h"
#include "components/lx_engine/playback/dali_play_fix_element.h"
#include "components/lx_engine/playback/play_fix_element.h"
#include "components/lx_engine/playback/play_param_base.h"
#include "components/lx_engine/playback/playback_engine.h"

#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/fixture_model.h"
#include "model/universe.h"

#include "play_element_test_support.h"
#include "recording_output_driver.h"
#include "support/array_table_database.h"

#include "zelkor_core/print_capture.h"

#include "archive/edit_transaction.h"
#include "archive/object_ptr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const Archive::ArrayDefinition* outputArrays()
{
    static const Archive::ArrayDefinition definitions[] = {
        {2, 0xBFFFFFFFu, QStringLiteral("fixture"), 2000},
        {3, 0xBFFFFFFFu, QStringLiteral("fixture_element"), 20000},
        {30, 0xBFFFFFFFu, QStringLiteral("universe"), 1000},
        {34, 0xBFFFFFFFu, QStringLiteral("fixture_model"), 1000},
        {-1, 0, QString(), 0}};
    return definitions;
}

constexpr std::int32_t controllerId = 5;
constexpr std::uint16_t patchStart = 10;
constexpr std::uint32_t panFunction = PlayFixElement::Pan;

// Whether a captured print contains the text.
bool outputPrinted(const std::string& text)
{
    for (const std::string& line : PrintCapture::texts()) {
        if (line.find(text) != std::string::npos)
            return true;
    }
    return false;
}

class PlaybackEngineOutputTest : public ArrayTableDatabaseTest
{
protected:
    PlaybackEngineOutputTest()
        : ArrayTableDatabaseTest(outputArrays(), QStringLiteral("engine output"))
    {
        PlayTest::installDefaultTables(engine);
    }

    void SetUp() override
    {
        ArrayTableDatabaseTest::SetUp();
        elementId = addFixture();
        auto element = std::make_unique<PlayFixElement>(
            engine, Archive::ConstObjectPtr<FixtureElement>::find(elementId));
        element->setup();
        engine.playFixElements().set(elementId, std::move(element));
        engine.outputSets().set(controllerId, std::make_unique<ControllerOutputs>(controllerId));
        record = PatchRecord(elementId, 0, patchStart, 1);
        universeId = addUniverse(controllerId, OutputDriverType::Dmx, record);
        patch(universeId);
    }

    Archive::ObjectId addFixture()
    {
        FixtureModelElement modelElement;
        modelElement.index = 0;
        modelElement.parameters = {{panFunction, PlayTest::channelRecord(false, 0x80)}};
        FixtureModel model;
        model.setElements({modelElement});
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectId modelId = Archive::INVALID_OBJECT;
        Archive::addObject(34, modelId, Archive::ObjectPtr<FixtureModel>::create(model), dbId);
        Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
        Archive::addObject(2, fixtureId, Archive::ObjectPtr<Fixture>::create(), dbId);
        auto fixture = Archive::ObjectPtr<Fixture>::edit(fixtureId);
        fixture->setModel(modelId);
        const Archive::ObjectId id = fixture->elementIds().front();
        transaction.commit();
        return id;
    }

    Archive::ObjectId addUniverse(std::uint32_t controller, OutputDriverType type,
                                  const PatchRecord& entry)
    {
        Archive::EditTransaction transaction(dbId);
        auto universe = Archive::ObjectPtr<Universe>::create(controller, UniverseAddress(type, 0));
        universe->addPatchRecord(entry);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(30, id, universe, dbId);
        transaction.commit();
        return id;
    }

    // What loading does for one universe: add it to its output set and bind its patch.
    void patch(Archive::ObjectId id)
    {
        const auto universe = Archive::ConstObjectPtr<Universe>::find(id);
        ASSERT_TRUE(universe);
        if (ControllerOutputs* outputs = engine.universeOutputSet(*universe))
            outputs->addUniverse(*universe, false);
        for (const PatchRecord& entry : universe->patchRecords())
            engine.bindChannelPatchEntry(*universe, entry);
        for (const PatchRecord& entry : universe->patchRecords())
            engine.bindFixturePatchEntry(*universe, entry);
    }

    PlayParamBase& pan() { return *engine.playFixElement(elementId)->param(panFunction); }
    UniverseAddress dmxAddress() const { return UniverseAddress(OutputDriverType::Dmx, 0); }

    OutputTest::RecordingDriverFactory factory;
    PlaybackEngine engine;
    Archive::ObjectId elementId = Archive::INVALID_OBJECT;
    Archive::ObjectId universeId = Archive::INVALID_OBJECT;
    PatchRecord record;
};

TEST_F(PlaybackEngineOutputTest, EachTickSendsWhatThePreviousTickComputed)
{
    engine.setFirstTick();
    engine.tick(0);
    EXPECT_EQ(factory.log->frameCount(), 0u);
    EXPECT_EQ(pan().output, 0x80);

    // Whatever the tick left in the channel is what the next tick sends before computing anew.
    pan().output = 0x42;
    engine.tick(6);
    const auto frames = factory.log->framesOf(dmxAddress());
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].controllerId, controllerId);
    EXPECT_EQ(frames[0].bytes[patchStart], 0x42);
    EXPECT_EQ(frames[0].bytes[patchStart + 1], 0);
    EXPECT_EQ(pan().output, 0x80);

    engine.tick(12);
    EXPECT_EQ(factory.log->framesOf(dmxAddress()).back().bytes[patchStart], 0x80);
}

TEST_F(PlaybackEngineOutputTest, ParkedChannelIsSentUntilUnparked)
{
    EXPECT_TRUE(engine.parkChannel(universeId, patchStart, 7));
    std::vector<OutputChannel> channels;
    ASSERT_TRUE(engine.getUniverseChannels(universeId, channels));
    ASSERT_EQ(channels.size(), 512u);
    EXPECT_TRUE(channels[patchStart].isParked());
    EXPECT_EQ(channels[patchStart].parkValue, 7);

    engine.tick(0);
    engine.tick(6);
    EXPECT_EQ(factory.log->framesOf(dmxAddress()).back().bytes[patchStart], 7);
    EXPECT_TRUE(engine.unparkChannel(universeId, patchStart));
    engine.tick(12);
    EXPECT_EQ(factory.log->framesOf(dmxAddress()).back().bytes[patchStart], 0x80);
}

TEST_F(PlaybackEngineOutputTest, ChannelCallsOutsideTheirRangesAreRefused)
{
    struct Case
    {
        std::int32_t channel;
        std::int32_t value;
    };
    for (const Case& c : {Case{-1, 1}, Case{512, 1}, Case{0, -1}, Case{0, 256}}) {
        SCOPED_TRACE(testing::Message() << c.channel << " " << c.value);
        EXPECT_FALSE(engine.parkChannel(universeId, c.channel, c.value));
    }
    EXPECT_FALSE(engine.unparkChannel(universeId, -1));
    EXPECT_FALSE(engine.unparkChannel(universeId, 512));
    std::vector<OutputChannel> channels;
    ASSERT_TRUE(engine.getUniverseChannels(universeId, channels));
    for (const OutputChannel& channel : channels)
        EXPECT_FALSE(channel.isParked());
    EXPECT_TRUE(engine.parkChannel(universeId, 511, 255));
}

TEST_F(PlaybackEngineOutputTest, ChannelCallsWithoutAUniverseDriverFindNothing)
{
    const PatchRecord none(elementId, 0, 0, 1);
    const Archive::ObjectId noSet = addUniverse(9, OutputDriverType::Dmx, none);
    const Archive::ObjectId noController = addUniverse(0xFFFFFFFFu, OutputDriverType::Dmx, none);
    const Archive::ObjectId noDriver = addUniverse(controllerId, OutputDriverType::Dvi, none);
    patch(noDriver);
    for (const Archive::ObjectId id : {noSet, noController, noDriver, Archive::ObjectId(999)}) {
        SCOPED_TRACE(id);
        std::vector<OutputChannel> channels(2);
        EXPECT_FALSE(engine.getUniverseChannels(id, channels));
        EXPECT_EQ(channels.size(), 2u);
        EXPECT_FALSE(engine.parkChannel(id, 0, 1));
        EXPECT_FALSE(engine.unparkChannel(id, 0));
    }
    EXPECT_FALSE(engine.parkChannel(-5, 0, 1));
}

TEST_F(PlaybackEngineOutputTest, ChannelEntryClearsTheRangeForTheFixtureBinding)
{
    const auto universe = Archive::ConstObjectPtr<Universe>::find(universeId);
    engine.bindChannelPatchEntry(*universe, record);
    std::vector<OutputChannel> channels;
    ASSERT_TRUE(engine.getUniverseChannels(universeId, channels));
    EXPECT_FALSE(channels[patchStart].isBound());
    engine.bindFixturePatchEntry(*universe, record);
    ASSERT_TRUE(engine.getUniverseChannels(universeId, channels));
    EXPECT_TRUE(channels[patchStart].isBound());

    // An entry of an element without a play fixture element binds nothing.
    engine.bindChannelPatchEntry(*universe, record);
    engine.bindFixturePatchEntry(*universe, PatchRecord(1999, 0, patchStart, 1));
    ASSERT_TRUE(engine.getUniverseChannels(universeId, channels));
    EXPECT_FALSE(channels[patchStart].isBound());
}

TEST_F(PlaybackEngineOutputTest, DaliEntriesGoToTheDaliElementOnce)
{
    FixtureModelDaliRecord record;
    record.parts.push_back({77, 1});
    record.parameters.push_back({0, 0, false});
    const Archive::ObjectId daliId = addFixture();
    auto* dali = static_cast<DaliPlayFixElement*>(engine.playFixElements().set(
        daliId, std::make_unique<DaliPlayFixElement>(
                    engine, Archive::ConstObjectPtr<FixtureElement>::find(daliId), record)));
    const PatchRecord entry(daliId, 77, 12, 1);
    const Archive::ObjectId daliUniverse = addUniverse(controllerId, OutputDriverType::Dali, entry);
    patch(daliUniverse);

    ASSERT_EQ(dali->daliModel.addresses.size(), 1u);
    EXPECT_EQ(dali->daliModel.addresses[0].address, 12);
    EXPECT_EQ(dali->daliModel.addresses[0].partKey, 77u);
    // No driver is made for DALI universes.
    EXPECT_EQ(engine.outputSet(controllerId)->driver(512), nullptr);

    // An element that is not a DALI element, and an address past 63, are skipped and reported.
    PrintCapture capture;
    const auto universe = Archive::ConstObjectPtr<Universe>::find(daliUniverse);
    engine.bindChannelPatchEntry(*universe, PatchRecord(elementId, 77, 3, 1));
    engine.bindChannelPatchEntry(*universe, PatchRecord(daliId, 77, 64, 1));
    EXPECT_EQ(dali->daliModel.addresses.size(), 1u);
    EXPECT_TRUE(outputPrinted("Skipping DALI patch entry of an element without DALI"));
    EXPECT_TRUE(outputPrinted("beyond the short addresses"));
}

TEST_F(PlaybackEngineOutputTest, PatchPastTheUniverseIsSkipped)
{
    PrintCapture capture;
    const auto universe = Archive::ConstObjectPtr<Universe>::find(universeId);
    std::vector<OutputChannel> before;
    ASSERT_TRUE(engine.getUniverseChannels(universeId, before));
    engine.bindChannelPatchEntry(*universe, PatchRecord(elementId, 0, 511, 2));
    engine.bindFixturePatchEntry(*universe, PatchRecord(elementId, 0, 511, 2));
    std::vector<OutputChannel> after;
    ASSERT_TRUE(engine.getUniverseChannels(universeId, after));
    EXPECT_FALSE(after[511].isBound());
    EXPECT_TRUE(after[patchStart].isBound());
    EXPECT_TRUE(outputPrinted("beyond the universe's channels"));
    // Both passes meet the entry; the log has one line of it.
    std::size_t reports = 0;
    for (const std::string& line : PrintCapture::texts())
        reports += line.find("beyond the universe's channels") != std::string::npos;
    EXPECT_EQ(reports, 1u);
}

} // namespace

TEST_F(PlaybackEngineOutputTest, AnEntryOverAnotherOneIsSkippedWithOneReport)
{
    // A second element patched over the first one's channel, twice: the first keeps its
    // channel, the second binds nothing and one line reports it.
    const Archive::ObjectId secondId = addFixture();
    auto second = std::make_unique<PlayFixElement>(
        engine, Archive::ConstObjectPtr<FixtureElement>::find(secondId));
    second->setup();
    engine.playFixElements().set(secondId, std::move(second));
    PrintCapture capture;
    const auto universe = Archive::ConstObjectPtr<Universe>::find(universeId);
    std::vector<OutputChannel> before;
    ASSERT_TRUE(engine.getUniverseChannels(universeId, before));
    for (const PatchRecord& over :
         {PatchRecord(secondId, 0, patchStart, 1), PatchRecord(secondId, 0, patchStart, 1)})
        engine.bindFixturePatchEntry(*universe, over);
    std::vector<OutputChannel> after;
    ASSERT_TRUE(engine.getUniverseChannels(universeId, after));
    EXPECT_EQ(after[patchStart].source, before[patchStart].source);
    EXPECT_EQ(after[patchStart].flags, before[patchStart].flags);
    std::size_t reports = 0;
    for (const std::string& line : PrintCapture::texts())
        reports += line.find("over channels patched already") != std::string::npos;
    EXPECT_EQ(reports, 1u);
}
