#include "components/lx_engine/playback/dali_play_el.h"
#include "components/lx_engine/playback/dali_play_fix_element.h"
#include "components/lx_engine/playback/dali_play_param.h"
#include "components/lx_engine/playback/engine_play_element_factory.h"
#include "components/lx_engine/playback/group_fader.h"
#include "components/lx_engine/playback/playback_engine.h"

#include "engine_doubles.h"
#include "engine_test_project.h"
#include "play_element_test_support.h"

#include "model/fixture.h"
#include "protocols/dali_fade_times.h"

#include "model/fixture_model.h"
#include "model/fixture_model_dali_record.h"
#include "model/fixture_model_element.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace {

using Kinds = std::set<std::uint8_t>;

struct ControlCase
{
    Kinds kinds;
    std::uint8_t expected;
};

TEST(DaliPlayFixElementTest, ControlTypeFollowsThePartsKinds)
{
    const std::vector<ControlCase> cases{
        {{0, 4, 5}, DaliPlayFixElement::ColourTemperatureControl},
        {{0, 1, 6}, DaliPlayFixElement::RgbwafControl},
        {{0, 1, 2, 3}, DaliPlayFixElement::XyColourControl},
        {{0, 23}, DaliPlayFixElement::LevelControl},
        {{23, 24}, DaliPlayFixElement::NoControl},
        {{4}, DaliPlayFixElement::ColourTemperatureControl},
        {{1, 4, 6}, DaliPlayFixElement::ColourTemperatureControl},
        {{5}, DaliPlayFixElement::RgbwafControl},
        {{6}, DaliPlayFixElement::RgbwafControl},
        {{1, 2, 3, 5}, DaliPlayFixElement::RgbwafControl},
        {{1}, DaliPlayFixElement::XyColourControl},
        {{2}, DaliPlayFixElement::XyColourControl},
        {{0, 3}, DaliPlayFixElement::XyColourControl},
        {{0}, DaliPlayFixElement::LevelControl},
        {{}, DaliPlayFixElement::NoControl},
    };
    for (const ControlCase& c : cases)
        EXPECT_EQ(DaliPlayFixElement::controlTypeOf(c.kinds), c.expected);
}

// The record's parts take the kinds of the unskipped entries in their channel range; an address
// of a one-kind part is a level address of that kind, of a several-kind part one of the part's
// control type, of an unknown part nothing.
TEST(DaliPlayFixElementTest, AddressesTakeTheirPartsControl)
{
    FixtureModelDaliRecord record;
    record.flags = 0x20;
    record.parts = {{7, 1}, {9, 3}, {11, 1}};
    record.parameters = {{0, 0, false}, {1, 1, false}, {2, 2, false}, {3, 3, false}, {4, 4, true}};
    PlaybackEngine engine;
    DaliPlayFixElement element(engine, Archive::ConstObjectPtr<FixtureElement>(), record);

    EXPECT_EQ(element.daliModel.flags, 0x20);
    EXPECT_EQ(element.daliModel.parts.at(9), (Kinds{1, 2, 3}));
    EXPECT_TRUE(element.daliModel.parts.at(11).empty());

    element.addAddress(2, 5, 7);
    element.addAddress(2, 6, 9);
    element.addAddress(2, 7, 11);
    element.addAddress(2, 8, 99);
    ASSERT_EQ(element.daliModel.addresses.size(), 2u);
    const auto& level = element.daliModel.addresses[0];
    EXPECT_EQ(level.controlType, DaliPlayFixElement::LevelControl);
    EXPECT_EQ(level.singleKind, 0);
    const auto& colour = element.daliModel.addresses[1];
    EXPECT_EQ(colour.controlType, DaliPlayFixElement::XyColourControl);
    EXPECT_EQ(colour.singleKind, DaliPlayFixElement::noSingleKind);

    element.removeAddress(2, 5, 7);
    ASSERT_EQ(element.daliModel.addresses.size(), 1u);
    EXPECT_EQ(element.daliModel.addresses.front().address, 6);
}

// A model element gives the record its flags, its patch points as parts and its parameters as
// entries, channel-less ones skipped; an index outside the model gives none.
TEST(DaliPlayFixElementTest, RecordComesFromTheModelElementAtTheDaliIndex)
{
    FixtureModelElement element;
    element.flags = 0x480;
    Parameter level;
    level.patchOffset = 0;
    Parameter virtualCyan;
    virtualCyan.isVirtual = true;
    element.parameters = {{0, level}, {1, virtualCyan}};
    element.patchPoints = {PatchPointData(3, 1)};
    FixtureModel model;
    model.setElements({FixtureModelElement(), element});

    const auto record = daliRecordAt(model, 1);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->flags, 0x480);
    ASSERT_EQ(record->parts.size(), 1u);
    EXPECT_EQ(record->parts[0].key, 3u);
    ASSERT_EQ(record->parameters.size(), 2u);
    EXPECT_FALSE(record->parameters[0].skip);
    EXPECT_TRUE(record->parameters[1].skip);
    EXPECT_FALSE(daliRecordAt(model, 2).has_value());
    EXPECT_FALSE(daliRecordAt(model, -1).has_value());
}

// A DALI fixture element (no object, so no fixture: 2500 K to 7000 K) with one address per
// part: line 3, addresses 1 to 5 for a level part, an xy part, a colour-temperature part, an
// RGBWAF part and a part that controls only kind 3. Commands go to a recording trigger manager
// and the clock is a value the test steps.
class DaliCommandTest : public ::testing::Test
{
protected:
    enum Part : std::uint64_t { LevelPart = 1, XyPart, TemperaturePart, RgbwafPart, ThirdOnlyPart };

    explicit DaliCommandTest(std::uint16_t flags = 0) : element(engine, {}, recordWith(flags))
    {
        engine.setTriggerManager(&triggers);
        element.setClock([this] { return now; });
        element.addAddress(3, 1, LevelPart);
        element.addAddress(3, 2, XyPart);
        element.addAddress(3, 3, TemperaturePart);
        element.addAddress(3, 4, RgbwafPart);
        element.addAddress(3, 5, ThirdOnlyPart);
    }

    static FixtureModelDaliRecord recordWith(std::uint16_t flags)
    {
        FixtureModelDaliRecord record;
        record.flags = flags;
        record.parts = {
            {LevelPart, 1}, {XyPart, 4}, {TemperaturePart, 2}, {RgbwafPart, 5}, {ThirdOnlyPart, 1}};
        const std::vector<std::uint8_t> kinds{0, 0, 1, 2, 3, 0, 4, 0, 1, 2, 3, 6, 3};
        for (std::uint32_t channel = 0; channel < kinds.size(); ++channel)
            record.parameters.push_back({kinds[channel], channel, false});
        return record;
    }

    static DaliEl targetsOf(const std::map<std::uint8_t, std::uint8_t>& values,
                            std::uint8_t fade = DaliEl::noFadeTime)
    {
        DaliEl targets;
        for (const auto& [kind, value] : values)
            targets.set(kind, value);
        targets.setFadeTimeCode(fade);
        return targets;
    }

    const DaliMacro& commandTo(const std::vector<DaliMacro>& commands, std::uint8_t address)
    {
        for (const DaliMacro& command : commands) {
            if (command.address() == (address | 0x40))
                return command;
        }
        ADD_FAILURE() << "no command to " << int(address);
        static const DaliMacro none;
        return none;
    }

    EngineDoubles::CallLog log;
    EngineDoubles::RecordingTriggerManager triggers{log};
    PlaybackEngine engine;
    DaliPlayFixElement element;
    std::int64_t now = 5'000'000'000;
};

TEST_F(DaliCommandTest, LevelOnlyTargetsGiveEveryAddressALevelCommand)
{
    const auto commands = element.buildCommands(targetsOf({{0, 255}}, 7), std::nullopt);
    ASSERT_EQ(commands.size(), 5u);
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const auto& bytes = commands[i].bytes();
        EXPECT_EQ(bytes[0], 3);
        EXPECT_EQ(bytes[1], std::uint8_t((i + 1) | 0x40));
        EXPECT_EQ(bytes[2], DaliMacro::DirectLevel);
        EXPECT_EQ(bytes[3], 7);
        // 255 is the DALI "mask" value: a full level is sent as 254.
        EXPECT_EQ(bytes[5], 254);
    }
    const auto overridden = element.buildCommands(targetsOf({{0, 10}}, 7), std::uint8_t(2));
    EXPECT_EQ(overridden.front().timing(), 2);
}

TEST_F(DaliCommandTest, EachAddressCarriesItsControlType)
{
    // Pure red (cyan 0, magenta and yellow full) at colour temperature 127.
    const auto commands = element.buildCommands(
        targetsOf({{0, 200}, {1, 0}, {2, 255}, {3, 255}, {4, 127}}, 255), std::nullopt);
    ASSERT_EQ(commands.size(), 5u);
    EXPECT_EQ(commandTo(commands, 1).kind(), DaliMacro::DirectLevel);
    EXPECT_EQ(commandTo(commands, 1).level(), 200);

    const DaliMacro& xy = commandTo(commands, 2);
    EXPECT_EQ(xy.kind(), DaliMacro::SetXyColour);
    EXPECT_NEAR(xy.x(), 41947, 2);
    EXPECT_NEAR(xy.y(), 21624, 2);
    EXPECT_EQ(xy.level(), 200);
    EXPECT_EQ(xy.red(), 255);
    EXPECT_EQ(xy.green(), 0);
    EXPECT_EQ(xy.timing(), 255);

    const DaliMacro& temperature = commandTo(commands, 3);
    EXPECT_EQ(temperature.kind(), DaliMacro::SetColourTemperature);
    EXPECT_EQ(temperature.form(), 1);
    EXPECT_EQ(temperature.temperature32(), 2500u + 127u * 4500u / 254u);
    EXPECT_EQ(temperature.level(), 200);

    const DaliMacro& rgbwaf = commandTo(commands, 4);
    EXPECT_EQ(rgbwaf.kind(), DaliMacro::SetRgbwaColour);
    EXPECT_EQ(rgbwaf.red(), 254);
    EXPECT_EQ(rgbwaf.green(), 0);
    EXPECT_EQ(rgbwaf.blue(), 0);
    EXPECT_EQ(rgbwaf.level(), 200);

    // A part of kind 3 alone is a level address of the kind-3 value.
    const DaliMacro& third = commandTo(commands, 5);
    EXPECT_EQ(third.kind(), DaliMacro::DirectLevel);
    EXPECT_EQ(third.level(), 254);
}

TEST_F(DaliCommandTest, WhiteIsD65AndAbsentLevelIsFull)
{
    const auto commands = element.buildCommands(targetsOf({{1, 0}, {2, 0}, {3, 0}}), std::nullopt);
    const DaliMacro& xy = commandTo(commands, 2);
    EXPECT_NEAR(xy.x() / 65535.0, 0.3127, 0.001);
    EXPECT_NEAR(xy.y() / 65535.0, 0.3290, 0.001);
    EXPECT_EQ(xy.level(), 255);
    // All colour subtracted away: black gives no chromaticity.
    const auto black =
        element.buildCommands(targetsOf({{1, 255}, {2, 255}, {3, 255}}), std::nullopt);
    EXPECT_EQ(commandTo(black, 2).x(), 0);
    EXPECT_EQ(commandTo(black, 2).y(), 0);
}

TEST_F(DaliCommandTest, RgbwafTakesWhiteAndAmberOrDerivesThem)
{
    // Red 200, green 150, blue 100 held subtractively.
    const std::map<std::uint8_t, std::uint8_t> rgb{{1, 55}, {2, 105}, {3, 155}};
    const DaliMacro derived = commandTo(element.buildCommands(targetsOf(rgb), std::nullopt), 4);
    EXPECT_EQ(derived.white(), 100);
    EXPECT_EQ(derived.amber(), 150);
    EXPECT_EQ(derived.red(), 200);

    auto withWhite = rgb;
    withWhite[6] = 40;
    const DaliMacro given = commandTo(element.buildCommands(targetsOf(withWhite), std::nullopt), 4);
    EXPECT_EQ(given.white(), 40);
    EXPECT_EQ(given.amber(), 0);
    EXPECT_EQ(given.red(), 200);
}

class SubtractingDaliCommandTest : public DaliCommandTest
{
protected:
    SubtractingDaliCommandTest() : DaliCommandTest(0x400) {}
};

TEST_F(SubtractingDaliCommandTest, OnlyBit0x400SubtractsTheWhite)
{
    const DaliMacro command =
        commandTo(element.buildCommands(targetsOf({{1, 55}, {2, 105}, {3, 155}}), std::nullopt), 4);
    EXPECT_EQ(command.white(), 100);
    EXPECT_EQ(command.red(), 100);
    EXPECT_EQ(command.green(), 50);
    EXPECT_EQ(command.blue(), 0);
}

// A part whose kinds carry no command (warm and cool white alone) is recorded but sends
// nothing, unless the targets are a plain level.
TEST(DaliUnknownKinds, PartWithoutACommandIsSkipped)
{
    FixtureModelDaliRecord record;
    record.parts = {{1, 2}};
    record.parameters = {{23, 0, false}, {24, 1, false}};
    PlaybackEngine engine;
    DaliPlayFixElement element(engine, {}, record);
    element.addAddress(0, 9, 1);
    DaliEl colour;
    colour.set(0, 100);
    colour.set(4, 30);
    EXPECT_TRUE(element.buildCommands(colour, std::nullopt).empty());
    DaliEl level;
    level.set(0, 100);
    EXPECT_EQ(element.buildCommands(level, std::nullopt).size(), 1u);
}

// A DALI element of two parts (channels 0-1 and channel 2) with the record's entries, patched
// to address 9 for the first part and 10 for the second.
class DaliTwoPartTest : public ::testing::Test
{
protected:
    DaliPlayFixElement& make(const std::vector<FixtureModelDaliRecord::ParameterEntry>& entries)
    {
        FixtureModelDaliRecord record;
        record.parts = {{1, 2}, {2, 1}};
        record.parameters = entries;
        element = std::make_unique<DaliPlayFixElement>(
            engine, Archive::ConstObjectPtr<FixtureElement>(), record);
        element->addAddress(0, 9, 1);
        element->addAddress(0, 10, 2);
        return *element;
    }

    PlaybackEngine engine;
    std::unique_ptr<DaliPlayFixElement> element;
};

// A level part with further kinds that carry no command sends the level; a single-kind part
// the value of its kind.
TEST_F(DaliTwoPartTest, LevelPartOfSeveralKindsSendsTheLevel)
{
    DaliPlayFixElement& element = make({{0, 0, false}, {23, 1, false}, {24, 2, false}});
    ASSERT_EQ(element.daliModel.addresses.size(), 2u);
    EXPECT_EQ(element.daliModel.addresses[0].controlType, DaliPlayFixElement::LevelControl);
    EXPECT_EQ(element.daliModel.addresses[0].singleKind, DaliPlayFixElement::noSingleKind);
    DaliEl targets;
    targets.set(0, 180);
    targets.set(4, 30);
    targets.set(24, 60);
    const auto commands = element.buildCommands(targets, std::nullopt);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].kind(), DaliMacro::DirectLevel);
    EXPECT_EQ(commands[0].level(), 180);
    EXPECT_EQ(commands[1].level(), 60);
}

// Entries of kinds beyond the 64 DALI parameter kinds are no DALI parameters: a part of only
// such entries has no kinds and its address is not recorded.
TEST_F(DaliTwoPartTest, KindsBeyond63AreSkipped)
{
    DaliPlayFixElement& element = make({{0, 0, false}, {64, 1, false}, {200, 2, false}});
    EXPECT_EQ(element.daliModel.parts.at(1), (Kinds{0}));
    EXPECT_TRUE(element.daliModel.parts.at(2).empty());
    ASSERT_EQ(element.daliModel.addresses.size(), 1u);
    EXPECT_EQ(element.daliModel.addresses[0].singleKind, 0);
}

TEST(DaliTunableWhite, WarmAndCoolFollowTheTemperature)
{
    const struct
    {
        std::uint8_t t;
        std::uint8_t warm;
        std::uint8_t cool;
    } cases[] = {
        {0, 200, 0}, {127, 200, std::uint8_t((0xFF00 * 200 + 0x8000) >> 16)}, {255, 0, 200}};
    for (const auto& c : cases) {
        const auto [warm, cool] = DaliPlayFixElement::tunableWhite(c.t, 200);
        EXPECT_EQ(warm, c.warm) << int(c.t);
        EXPECT_EQ(cool, c.cool) << int(c.t);
    }

    FixtureModelDaliRecord record;
    record.flags = DaliPlayFixElement::TunableWhite;
    PlaybackEngine engine;
    DaliPlayFixElement element(engine, {}, record);
    DaliEl targets;
    targets.set(0, 200);
    targets.set(4, 255);
    const DaliEl expanded = element.expandTargets(targets);
    EXPECT_EQ(expanded.value(DaliPlayFixElement::WarmWhiteKind), 0);
    EXPECT_EQ(expanded.value(DaliPlayFixElement::CoolWhiteKind), 200);
    record.flags = 0;
    DaliPlayFixElement plain(engine, {}, record);
    EXPECT_FALSE(plain.expandTargets(targets).has(DaliPlayFixElement::WarmWhiteKind));
}

// A level command scaled by the masters starts the resend clock; a master change is sent at
// most every 250 ms with what is left of the DALI fade.
TEST_F(DaliCommandTest, MasterChangesAreResentWithTheRestOfTheFade)
{
    element.setTargets(targetsOf({{0, 200}}, 4), std::nullopt); // code 4: 2.0 s
    ASSERT_EQ(triggers.daliCommands.size(), 5u);
    EXPECT_EQ(element.targetLevel, 200);
    EXPECT_EQ(element.sentLevel, 200);
    EXPECT_EQ(element.fadeEnd, now + 2'000'000'000);
    triggers.daliCommands.clear();

    now += 300'000'000;
    element.refresh();
    EXPECT_TRUE(triggers.daliCommands.empty()) << "no master change, nothing sent";

    const std::int64_t commandTime = now;
    element.setTargets(targetsOf({{0, 200}}, 4), std::nullopt);
    triggers.daliCommands.clear();
    GroupFader half;
    half.current = 0x8000;
    element.addMaster(half);
    now = commandTime + 100'000'000;
    element.refresh();
    EXPECT_TRUE(triggers.daliCommands.empty()) << "held until 250 ms after the command";
    now = commandTime + 250'000'000;
    element.refresh();
    ASSERT_EQ(triggers.daliCommands.size(), 5u);
    for (const DaliMacro& command : triggers.daliCommands) {
        const auto& bytes = command.bytes();
        EXPECT_EQ(bytes[0], 3);
        EXPECT_EQ(bytes[2], DaliMacro::DirectLevel);
        EXPECT_EQ(bytes[3], daliFadeTimeCode(175)); // 1.75 s of the fade left
        EXPECT_EQ(bytes[5], 100);
    }
    EXPECT_EQ(element.sentLevel, 100);
    triggers.daliCommands.clear();
    now += 1'000'000'000;
    element.refresh();
    EXPECT_TRUE(triggers.daliCommands.empty());

    // After the fade the resend has no fade.
    now += 1'000'000'000;
    half.current = 0x10000;
    element.refresh();
    ASSERT_FALSE(triggers.daliCommands.empty());
    EXPECT_EQ(triggers.daliCommands.front().timing(), 0);
    EXPECT_EQ(triggers.daliCommands.front().level(), 200);
    element.removeMaster(half);
}

TEST_F(DaliCommandTest, SetTargetsScalesLevelsAndLeavesOtherKindsAlone)
{
    GroupFader quarter;
    quarter.current = 0x4000;
    element.addMaster(quarter);
    element.setTargets(targetsOf({{0, 200}, {1, 0}, {2, 255}, {3, 255}}), std::uint8_t(255));
    ASSERT_EQ(triggers.daliCommands.size(), 5u);
    for (const DaliMacro& command : triggers.daliCommands) {
        EXPECT_EQ(command.timing(), 255);
        if (command.address() == (5 | 0x40))
            EXPECT_NEAR(command.level(), 254 / 4, 1);
        else
            EXPECT_EQ(command.level(), 50);
    }
    EXPECT_EQ(element.fadeEnd, now) << "no fade";
    element.removeMaster(quarter);
}

// Tc = warm + k x (cool - warm) / 254 over the fixture's ends (2500 K and 7000 K without a
// fixture); the temperature value 255 reads as 254.
class DaliFixtureTemperatureTest : public EngineProjectTest
{
protected:
    std::uint32_t temperatureOf(DaliPlayFixElement& element, std::uint8_t k)
    {
        DaliEl targets;
        targets.set(0, 100);
        targets.set(4, k);
        const auto commands = element.buildCommands(targets, std::nullopt);
        EXPECT_EQ(commands.size(), 1u);
        return commands.empty() ? 0 : commands.front().temperature32();
    }
};

TEST_F(DaliFixtureTemperatureTest, EndsComeFromTheFixture)
{
    Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
    const std::uint32_t elementId =
        addFixture(addModel({{0, 0}, {4, 0}}), 1, 3, &fixtureId).front();
    {
        Archive::EditTransaction transaction(dbId);
        auto fixture = Archive::ObjectPtr<Fixture>::edit(fixtureId);
        DaliFixtureProperties properties = fixture->daliProperties();
        properties.minimumColourTemperature = 3000;
        properties.maximumColourTemperature = 6000;
        fixture->setDaliProperties(properties);
        transaction.commit();
    }
    FixtureModelDaliRecord record;
    record.parts = {{1, 2}};
    record.parameters = {{0, 0, false}, {4, 1, false}};
    PlaybackEngine engine;
    DaliPlayFixElement withFixture(engine, Archive::ConstObjectPtr<FixtureElement>::find(elementId),
                                   record);
    ASSERT_EQ(withFixture.daliModel.fixtureId, fixtureId);
    DaliPlayFixElement withoutFixture(engine, {}, record);
    withFixture.addAddress(0, 1, 1);
    withoutFixture.addAddress(0, 1, 1);
    const struct
    {
        std::uint8_t k;
        std::uint32_t fixture;
        std::uint32_t missing;
    } cases[] = {{0, 3000, 2500},
                 {127, 4500, 4750},
                 {200, 3000 + 200 * 3000 / 254, 2500 + 200 * 4500 / 254},
                 {254, 6000, 7000},
                 {255, 6000, 7000}};
    for (const auto& c : cases) {
        EXPECT_EQ(temperatureOf(withFixture, c.k), c.fixture) << int(c.k);
        EXPECT_EQ(temperatureOf(withoutFixture, c.k), c.missing) << int(c.k);
    }
}

class DaliPlayElementTest : public PlayTest::PlayElementTest
{
protected:
    Parameter record = PlayTest::channelRecord(false, 20);
    DaliPlayParam param{0, fixture, record, 0};

    DaliPlayEl& add(std::uint8_t value, std::uint8_t fadeCode, std::int32_t time)
    {
        auto element = std::make_unique<DaliPlayEl>(playback);
        element->initialise(0, param, value, fadeCode, time);
        DaliPlayEl& added = *element;
        param.addElement(std::move(element), true);
        return added;
    }
};

TEST_F(DaliPlayElementTest, FollowsTheDaliFadeFromTheCapturedLevel)
{
    DaliPlayEl& element = add(220, 4, 100); // 2.0 s = 200 centisecs
    EXPECT_EQ(element.fadeTime, 200);
    EXPECT_EQ(element.getPath(), 1);
    for (const auto& [position, level] :
         {std::pair<std::int32_t, int>{50, 20}, {100, 20}, {200, 120}, {300, 220}, {400, 220}}) {
        playback.position = position;
        param.refresh(fixture);
        EXPECT_EQ(param.level, level) << position;
        EXPECT_EQ(param.output, level) << position;
    }
    EXPECT_EQ(element.startLevel, 20);
    EXPECT_EQ(element.fadeTime, 0);
    EXPECT_EQ(param.lastOwner, &playback);

    // A playback's release leaves it; removing the playback returns the default.
    param.releasePlayback(playback, 400, 0);
    param.refresh(fixture);
    EXPECT_EQ(param.level, 220);
    param.removePlayback(playback);
    EXPECT_TRUE(param.elements.empty());
    EXPECT_EQ(param.level, 20);
    EXPECT_EQ(param.current, 20);
}

TEST_F(DaliPlayElementTest, NoFadeCodeJumpsAndIntensityFollowsTheMasters)
{
    DaliPlayEl& element = add(200, 255, 0);
    EXPECT_EQ(element.fadeTime, 0);
    GroupFader half;
    half.current = 0x8000;
    fixture.addMaster(half);
    param.refresh(fixture);
    EXPECT_EQ(param.level, 200);
    EXPECT_EQ(param.output, 100);
    EXPECT_TRUE(element.refreshReleasing(param)) << "never fades out";
    fixture.removeMaster(half);
}

// A higher owner hides the DALI element: it takes no part and reports whether its fade runs.
TEST_F(DaliPlayElementTest, OverriddenElementStandsAside)
{
    for (const std::uint8_t fadeCode : {std::uint8_t(255), std::uint8_t(4)}) {
        DaliPlayEl element(playback);
        element.initialise(0, param, 100, fadeCode, 0);
        PlaybackBase higher(engine, 7);
        param.owner = &higher;
        param.base = 33;
        element.setFlag(PlayEl::Contributed);
        EXPECT_EQ(element.refreshNormal(param), fadeCode != 255) << int(fadeCode);
        EXPECT_FALSE(element.hasFlag(PlayEl::Contributed));
        EXPECT_FALSE(element.hasFlag(PlayEl::Started));
        EXPECT_EQ(param.owner, &higher);
        EXPECT_EQ(param.base, 33);
        param.owner = nullptr;
    }
}

TEST(DaliCreateParam, NoAmberWhiteNorColourOnAColourlessDevice)
{
    PlaybackEngine engine;
    Fixture fixture;
    const Parameter record = PlayTest::channelRecord(false);
    FixtureModelDaliRecord colourless;
    colourless.flags = DaliPlayFixElement::NoColourParameters;
    DaliPlayFixElement noColour(engine, {}, colourless);
    DaliPlayFixElement colour(engine, {}, FixtureModelDaliRecord());
    for (std::uint32_t function : {5u, 6u}) {
        EXPECT_EQ(noColour.createParam(function, record, fixture), nullptr);
        EXPECT_EQ(colour.createParam(function, record, fixture), nullptr);
    }
    for (std::uint32_t function : {1u, 2u, 3u}) {
        EXPECT_EQ(noColour.createParam(function, record, fixture), nullptr);
        EXPECT_NE(dynamic_cast<DaliPlayParam*>(colour.createParam(function, record, fixture).get()),
                  nullptr);
    }
    EXPECT_NE(dynamic_cast<DaliPlayParam*>(noColour.createParam(0, record, fixture).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<DaliPlayParam*>(noColour.createParam(4, record, fixture).get()),
              nullptr);
}

// A playback's DALI targets through the engine's factory: one DALI element per parameter of a
// target (colour kinds held subtractively), then one command per address; an element that is
// not a DALI fixture element gets no commands.
TEST(DaliPlaybackTargets, ElementsPerParameterAndCommandsPerAddress)
{
    EngineDoubles::CallLog log;
    EngineDoubles::RecordingTriggerManager triggers(log);
    EnginePlayElementFactory factory;
    PlaybackEngine engine;
    engine.setTriggerManager(&triggers);
    engine.setPlayElementFactory(&factory);
    FixtureModelDaliRecord record;
    record.parts = {{1, 1}};
    record.parameters = {{0, 0, false}};
    auto made = std::make_unique<DaliPlayFixElement>(
        engine, Archive::ConstObjectPtr<FixtureElement>(), record);
    const Fixture fixture;
    const Parameter channel = PlayTest::channelRecord(false);
    for (std::uint32_t function : {0u, 1u})
        made->params.emplace(function, made->createParam(function, channel, fixture));
    made->addAddress(2, 10, 1);
    made->addAddress(2, 11, 1);
    DaliPlayFixElement& dali = *made;
    engine.playFixElements().set(7, std::move(made));
    engine.playFixElements().set(
        8, std::make_unique<PlayFixElement>(engine, Archive::ConstObjectPtr<FixtureElement>()));

    PlaybackBase playback(engine, 1);
    playback.position = 0;
    DaliEl targets;
    targets.set(0, 180);
    targets.set(1, 55);
    targets.setFadeTimeCode(9);
    playback.addDaliTargets(7, targets, std::uint8_t(4));
    for (std::uint32_t function : {0u, 1u}) {
        const PlayParamBase& param = *dali.params.at(function);
        ASSERT_EQ(param.elements.size(), 1u) << function;
        const auto* element = dynamic_cast<const DaliPlayEl*>(param.elements.front().get());
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->target, function == 0 ? 180 : 200);
        EXPECT_EQ(element->fadeTime, 200) << "the given code, not the targets' own";
    }
    ASSERT_EQ(triggers.daliCommands.size(), 2u);
    EXPECT_EQ(triggers.daliCommands[1].address(), 11 | 0x40);
    EXPECT_EQ(triggers.daliCommands[1].level(), 180);
    EXPECT_EQ(triggers.daliCommands[1].timing(), 4);

    triggers.daliCommands.clear();
    playback.addDaliTargets(8, targets, std::nullopt);
    EXPECT_TRUE(triggers.daliCommands.empty());
}

} // namespace
