#include "components/lx_engine/playback/abstract_integration_engine.h"
#include "components/lx_engine/playback/abstract_schedule_engine.h"
#include "components/lx_engine/playback/abstract_space_engine.h"
#include "components/lx_engine/playback/abstract_tag_engine.h"
#include "components/lx_engine/playback/controller_outputs.h"
#include "components/lx_engine/playback/dali_play_fix_element.h"
#include "components/lx_engine/playback/play_fix_element.h"
#include "components/lx_engine/playback/playback_base.h"
#include "components/lx_engine/playback/playback_engine.h"
#include "components/lx_engine/playback/static_scene_playback.h"
#include "components/lx_engine/playback/timeline_playback.h"

#include "engine_test_project.h"
#include "recording_output_driver.h"
#include "zelkor_core/print_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using CallLog = std::vector<std::string>;

class LoggingSpaceEngine : public AbstractSpaceEngine
{
public:
    void startScene(unsigned int, int, long long) override {}
    void releaseScene(unsigned int, int, long long) override {}
    LoggingSpaceEngine(CallLog& log, std::vector<std::uint32_t> elements)
        : log(log), elements(std::move(elements))
    {
    }
    void load() override { log.push_back("space load"); }
    void clear() override { log.push_back("space clear"); }
    void initialiseGroupFader(std::uint8_t spaceIndex, GroupFader&,
                              const std::function<void(std::uint32_t)>& attach) override
    {
        log.push_back("space fader " + std::to_string(spaceIndex));
        for (std::uint32_t id : elements)
            attach(id);
    }
    void cleanupGroupFader(std::uint8_t, GroupFader&,
                           const std::function<void(std::uint32_t)>& detach) override
    {
        for (std::uint32_t id : elements)
            detach(id);
    }
    void clearGroupFaders() override {}
    void setIntensityMastersChanged(const boost::dynamic_bitset<std::uint64_t>&) override {}
    CallLog& log;
    std::vector<std::uint32_t> elements;
};

class LoggingTagEngine : public AbstractTagEngine
{
public:
    void requestScene(unsigned int, int, bool, long long) override {}
    void withdrawScene(unsigned int, int, long long) override {}
    int getTagSet(unsigned int) const override { return -1; }
    int getActiveTag(unsigned int) const override { return -1; }
    bool isTagActive(unsigned int) const override { return false; }
    void activateTag(unsigned int, int, long long) override {}
    explicit LoggingTagEngine(CallLog& log) : log(log) {}
    void load() override { log.push_back("tag load"); }
    void clear() override { log.push_back("tag clear"); }
    bitvector getActiveTags() const override { return bitvector(); }
    CallLog& log;
};

class LoggingScheduleEngine : public AbstractScheduleEngine
{
public:
    explicit LoggingScheduleEngine(CallLog& log) : log(log) {}
    void loadProject() override { log.push_back("schedule load"); }
    void unloadProject() override { log.push_back("schedule unload"); }
    bool isSuppressed() const override { return false; }
    CallLog& log;
};

class LoggingIntegrationEngine : public AbstractIntegrationEngine
{
public:
    explicit LoggingIntegrationEngine(CallLog& log) : log(log) {}
    void rebuild() override {}
    void tick() override {}
    void applyBindingChanges(const Archive::ArrayObjectChanges&) override {}
    void clear() override { log.push_back("integration clear"); }
    void addSource(const std::shared_ptr<IntegrationSource>&) override {}
    void removeSource(const std::shared_ptr<IntegrationSource>&) override {}
    void addSink(const std::shared_ptr<IntegrationSink>&) override {}
    void removeSink(const std::shared_ptr<IntegrationSink>&) override {}
    CallLog& log;
};

std::size_t countContaining(const std::vector<std::string>& texts, const std::string& part)
{
    return std::size_t(std::count_if(texts.begin(), texts.end(), [&](const std::string& text) {
        return text.find(part) != std::string::npos;
    }));
}

class ProgrammingLoadTest : public EngineProjectTest
{
protected:
    void SetUp() override
    {
        EngineProjectTest::SetUp();
        rgbModel = addModel({{1, 0}, {2, 0}, {3, 0}});
    }

    std::size_t playFixElementCount() { return engine.playFixElements().size(); }

    OutputTest::RecordingDriverFactory drivers;
    PlaybackEngine engine;
    Archive::ObjectId rgbModel = Archive::INVALID_OBJECT;
};

// Number maps keep the first object of a number; group id 0 is left out; the timeline container
// finds the first of two timelines with one number; the static-scene and playback-group maps
// answer by number and by name.
TEST_F(ProgrammingLoadTest, LookupsKeepTheFirstRecordOfEachKey)
{
    Archive::ObjectId first = 0;
    Archive::ObjectId second = 0;
    addFixture(rgbModel, 7, Fixture::notDali, &first);
    addFixture(rgbModel, 7, Fixture::notDali, &second);
    addGroup(0, 1, {});
    addGroup(5, 1, {});
    addGroup(6, 2, {});
    addTimeline(3, 10);
    addTimeline(4, 10);
    addTimeline(8, 11);
    addStaticScene(20, 5);
    addStaticScene(21, 5);
    const Archive::ObjectId pbGroup = addPlaybackGroup(4, QStringLiteral("Façade"));

    engine.loadProgramming(QStringLiteral("/project"), false);

    EXPECT_EQ(engine.fixtureIdOfNumber(7), std::int32_t(first));
    EXPECT_EQ(engine.fixtureIdOfNumber(8), -1);
    EXPECT_EQ(engine.groupIdOfNumber(1), 5);
    EXPECT_EQ(engine.groupIdOfNumber(2), 6);
    EXPECT_EQ(engine.groupNumbers().size(), 2u);
    EXPECT_EQ(engine.timelineIdOfNumber(10), 3);
    EXPECT_EQ(engine.timelineIdOfNumber(11), 8);
    EXPECT_EQ(engine.timelineRecordCount(), 3u);
    EXPECT_EQ(engine.staticSceneIdOfNumber(5), 20);
    EXPECT_EQ(engine.staticSceneNumberOfId(21), -1);
    EXPECT_EQ(engine.playbackGroupIdOfNumber(4), std::int32_t(pbGroup));
    EXPECT_EQ(engine.playbackGroupIdOfName(QStringLiteral("Façade").toUtf8().toStdString()),
              std::int32_t(pbGroup));
    EXPECT_EQ(engine.playbackGroupIdOfName("Facade"), -1);
    EXPECT_EQ(engine.frameArrayFolder(), QStringLiteral("/project/framearrays/"));
}

// The timeline record's name is the display text from the installed hook, else the number.
TEST_F(ProgrammingLoadTest, TimelineNamesComeFromTheDisplayNameHook)
{
    addTimeline(3, 10);
    addTimeline(4, 12);
    engine.loadProgramming(QStringLiteral("/p"), false);
    EXPECT_EQ(engine.timelineRecord(3)->displayName, QStringLiteral("10"));

    engine.setDisplayNameHook([](Archive::ArrayId arrayId, std::uint32_t id) {
        return arrayId == 14 && id == 4 ? QStringLiteral("Sunset") : QString();
    });
    engine.loadProgramming(QStringLiteral("/p"), false);
    EXPECT_EQ(engine.timelineRecord(4)->displayName, QStringLiteral("Sunset"));
    EXPECT_EQ(engine.timelineRecord(3)->displayName, QStringLiteral("10"));
    EXPECT_FALSE(engine.timelineRecord(5).has_value());
}

// Loading sets the engine up for its first tick: held, first tick, full rate with the engine
// time kept, the slot-0 parameter from the project properties.
TEST_F(ProgrammingLoadTest, LoadingResetsTheTimeBaseAndHoldsTheEngine)
{
    setProjectProperties(1234);
    engine.setNow(1000);
    engine.setRate(0x8000);
    const std::int64_t before = engine.getEngineTime();
    engine.setPeriodMs(20);

    engine.loadProgramming(QStringLiteral("/p"), false);

    EXPECT_TRUE(engine.isHeld());
    EXPECT_TRUE(engine.isFirstTick());
    EXPECT_EQ(engine.periodMs(), 60u);
    EXPECT_EQ(engine.getRate(), 0x10000);
    engine.setNow(1000);
    EXPECT_EQ(engine.getEngineTime(), before);
    EXPECT_EQ(engine.overridePlayback(0)->properties.value1, 1234);

    engine.setFrozen(true);
    engine.setRate(0x4000);
    engine.loadProgramming(QStringLiteral("/p"), false);
    EXPECT_EQ(engine.getRate(), 0);
    EXPECT_EQ(engine.getSavedRate(), 0x10000);
}

// Every fixture element gets a play fixture element, DALI fixtures the DALI kind; every cue list
// and static scene a playback; paths, curves and FX tables their slots. A second load builds
// the same tables again, not twice.
TEST_F(ProgrammingLoadTest, TablesAreBuiltOncePerLoad)
{
    const auto plain = addFixture(rgbModel, 1);
    const auto dali = addFixture(rgbModel, 2, 3);
    addCuelist(3);
    addCuelist(9);
    addStaticScene(2, 1);
    addCommitted(Archive::ObjectPtr<CrossfadePath>::create(), 15);
    addCommitted(Archive::ObjectPtr<DimmerCurve>::create(), 31);
    addCommitted(Archive::ObjectPtr<FxTable>::create(), 4);

    for (int load = 0; load < 2; ++load) {
        engine.loadProgramming(QStringLiteral("/p"), false);
        EXPECT_EQ(playFixElementCount(), 2u);
        EXPECT_EQ(dynamic_cast<DaliPlayFixElement*>(engine.playFixElement(plain.front())), nullptr);
        EXPECT_NE(dynamic_cast<DaliPlayFixElement*>(engine.playFixElement(dali.front())), nullptr);
        EXPECT_EQ(engine.timelines().size(), 2u);
        EXPECT_NE(engine.timelines().at(9), nullptr);
        EXPECT_EQ(engine.staticScenes().size(), 1u);
        EXPECT_NE(engine.crossfadePath(15), nullptr);
        EXPECT_NE(engine.dimmerCurve(31), nullptr);
        EXPECT_NE(engine.fxTable(4), nullptr);
        EXPECT_EQ(engine.fxTable(5), nullptr);
    }
}

// One output set per controller; universes join their controller's set with a driver per
// output type (DALI universes never do), a universe without a controller is ignored.
TEST_F(ProgrammingLoadTest, UniversesJoinTheirControllersOutputSet)
{
    const Archive::ObjectId controller = addController();
    const Archive::ObjectId other = addController();
    for (OutputDriverType type :
         {OutputDriverType::Dmx, OutputDriverType::ArtNet, OutputDriverType::Kinet,
          OutputDriverType::Sacn, OutputDriverType::Dvi, OutputDriverType::MuvDmx,
          OutputDriverType::FqwDmx, OutputDriverType::FqwSdi, OutputDriverType::Dali})
        addUniverse(controller, type, 1);
    addUniverse(0xFFFFFFFFu, OutputDriverType::Dmx, 2);

    engine.loadProgramming(QStringLiteral("/p"), false);

    ASSERT_EQ(engine.outputSets().size(), 2u);
    ControllerOutputs* set = engine.outputSet(controller);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->driverTypes(), (std::vector<std::uint16_t>{1, 4, 8, 16, 64, 128, 256}));
    EXPECT_EQ(set->universeCount(1), 1);
    EXPECT_TRUE(engine.outputSet(other)->driverTypes().empty());

    engine.clearProgramming();
    EXPECT_TRUE(engine.outputSets().empty());
    EXPECT_EQ(drivers.log->destroyed, 7);
}

// The patch binds the element's outputs to the universe's channels; a DALI universe gives its
// DALI element an address instead.
TEST_F(ProgrammingLoadTest, PatchBindsChannelsAndDaliAddresses)
{
    const auto plain = addFixture(rgbModel, 1);
    const Archive::ObjectId daliModel = addModel({{0, 0}}, FixtureModelElement::ColourMixing);
    const auto dali = addFixture(daliModel, 2, 1);
    const Archive::ObjectId controller = addController();
    const UniverseAddress dmx(OutputDriverType::Dmx, 1);
    addUniverse(controller, OutputDriverType::Dmx, 1, {PatchRecord(plain.front(), 0, 10, 3)});
    addUniverse(controller, OutputDriverType::Dali, 5, {PatchRecord(dali.front(), 0, 7, 1)});

    engine.loadProgramming(QStringLiteral("/p"), false);

    PlayFixElement* element = engine.playFixElement(plain.front());
    ASSERT_NE(element, nullptr);
    element->params.begin()->second->output = 0x77;
    engine.outputSet(controller)->sendOutput();
    const auto frames = drivers.log->framesOf(dmx);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back().bytes.at(10), 0x77);

    auto* daliElement = dynamic_cast<DaliPlayFixElement*>(engine.playFixElement(dali.front()));
    ASSERT_NE(daliElement, nullptr);
    ASSERT_EQ(daliElement->daliModel.addresses.size(), 1u);
    EXPECT_EQ(daliElement->daliModel.addresses.front().address, 7);
}

// Clearing empties what loading built and keeps the fader table and the override playbacks.
TEST_F(ProgrammingLoadTest, ClearingKeepsTheFadersAndOverrides)
{
    addFixture(rgbModel, 1);
    addTimeline(1, 1);
    addCuelist(1);
    addStaticScene(1, 1);
    addController();
    addCommitted(Archive::ObjectPtr<DimmerCurve>::create(), 2);
    engine.loadProgramming(QStringLiteral("/p"), false);
    engine.groupFaderTable()[GroupFaderKeys::forGroup(9)].current = 0x8000;
    PlaybackBase* slot0 = engine.overridePlayback(0);

    engine.clearProgramming();

    EXPECT_EQ(playFixElementCount(), 0u);
    EXPECT_TRUE(engine.timelines().empty());
    EXPECT_TRUE(engine.staticScenes().empty());
    EXPECT_TRUE(engine.outputSets().empty());
    EXPECT_EQ(engine.dimmerCurve(2), nullptr);
    EXPECT_EQ(engine.fixtureIdOfNumber(1), -1);
    EXPECT_EQ(engine.timelineRecordCount(), 0u);
    EXPECT_EQ(engine.staticSceneIdOfNumber(1), -1);
    EXPECT_EQ(engine.groupFaderLevelPercent(GroupFaderKeys::forGroup(9)), 50);
    EXPECT_EQ(engine.overridePlayback(0), slot0);
}

// With keep-faders every fader keeps its levels, starts from no users and is attached again to
// its group's or space's elements; without it the table is emptied.
TEST_F(ProgrammingLoadTest, KeepFadersReattachesEveryFader)
{
    CallLog log;
    Archive::ObjectId fixture = 0;
    const auto elements = addFixture(addModel({{0, 0}, {1, 0}}), 1, Fixture::notDali, &fixture);
    const auto spaced = addFixture(rgbModel, 2);
    addGroup(12, 1, {FixOrGroupKey::fixture(fixture)});
    engine.setSpaceEngine(std::make_unique<LoggingSpaceEngine>(log, spaced));
    engine.loadProgramming(QStringLiteral("/p"), false);

    GroupFader& group = engine.groupFaderTable()[GroupFaderKeys::forGroup(12)];
    group.target = 0x4000;
    group.current = 0x6000;
    group.users = 9;
    GroupFader& space = engine.groupFaderTable()[GroupFaderKeys::forSpace(3)];
    space.users = 4;
    engine.groupFaderTable()[GroupFaderKeys::forGroup(40)].users = 2;

    engine.loadProgramming(QStringLiteral("/p"), true);

    EXPECT_EQ(engine.groupFaderTable().size(), 3u);
    EXPECT_EQ(group.target, 0x4000);
    EXPECT_EQ(group.current, 0x6000);
    EXPECT_EQ(group.users, std::int32_t(elements.size()));
    EXPECT_EQ(space.users, 1);
    EXPECT_EQ(engine.groupFaderTable()[GroupFaderKeys::forGroup(40)].users, 0);
    const auto& masters = engine.playFixElement(elements.front())->masters;
    EXPECT_EQ(std::count(masters.begin(), masters.end(), &group), 1);
    EXPECT_EQ(engine.playFixElement(spaced.front())->masters.front(), &space);
    EXPECT_EQ(std::count(log.begin(), log.end(), "space fader 3"), 1);

    engine.loadProgramming(QStringLiteral("/p"), false);
    EXPECT_TRUE(engine.groupFaderTable().empty());
}

// The services load in the order of the load steps and clear in the order of the clear steps.
TEST_F(ProgrammingLoadTest, ServicesLoadAndClearInOrder)
{
    CallLog log;
    engine.setSpaceEngine(std::make_unique<LoggingSpaceEngine>(log, std::vector<std::uint32_t>()));
    engine.setTagEngine(std::make_unique<LoggingTagEngine>(log));
    engine.setScheduleEngine(std::make_unique<LoggingScheduleEngine>(log));
    engine.setIntegrationEngine(std::make_unique<LoggingIntegrationEngine>(log));

    engine.loadProgramming(QStringLiteral("/p"), false);
    engine.clearProgramming();

    EXPECT_EQ(log, (CallLog{"space load", "tag load", "schedule load", "schedule unload",
                            "tag clear", "space clear", "integration clear"}));
}

TEST_F(ProgrammingLoadTest, GroupElementsAscendOverNestedMembers)
{
    Archive::ObjectId first = 0;
    Archive::ObjectId second = 0;
    const auto a = addFixture(rgbModel, 1, Fixture::notDali, &first);
    const auto b = addFixture(rgbModel, 2, Fixture::notDali, &second);
    addGroup(30, 1, {FixOrGroupKey::fixture(second)});
    addGroup(31, 2, {FixOrGroupKey::group(30), FixOrGroupKey::element(first, a.front())});

    std::vector<std::uint32_t> expected{a.front(), b.front()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(engine.groupFixtureElements(31), expected);
    EXPECT_TRUE(engine.groupFixtureElements(99).empty());
}

// Pixel numbers run on across rows; a fixture's elements in one row share its pixel, elements
// without colour mixing or without a play fixture element are left out.
TEST_F(ProgrammingLoadTest, PixelMatrixIndexNumbersFixturesPerRow)
{
    const Archive::ObjectId twoElements = [this] {
        FixtureModelElement element;
        element.flags = FixtureModelElement::ColourMixing;
        Parameter red;
        red.type = Parameter::Ltp8Bit;
        red.patchOffset = 0;
        element.parameters[1] = red;
        element.patchPoints.push_back(PatchPointData(0, 1));
        FixtureModelElement second = element;
        second.index = 1;
        FixtureModel model;
        model.setElements({element, second});
        return addCommitted(Archive::ObjectPtr<FixtureModel>::create(model));
    }();
    Archive::ObjectId f1 = 0;
    Archive::ObjectId f2 = 0;
    Archive::ObjectId dimmerFixture = 0;
    const auto e1 = addFixture(twoElements, 1, Fixture::notDali, &f1);
    const auto e2 = addFixture(rgbModel, 2, Fixture::notDali, &f2);
    const auto dimmer = addFixture(addModel({{0, 0}}, 0), 3, Fixture::notDali, &dimmerFixture);
    const Archive::ObjectId matrix = addPixelMatrix(4, QSize(4, 2),
                                                    {{{f1, e1[0]}, QPoint(0, 0)},
                                                     {{f1, e1[1]}, QPoint(1, 0)},
                                                     {{dimmerFixture, dimmer[0]}, QPoint(2, 0)},
                                                     {{f2, e2[0]}, QPoint(3, 0)},
                                                     {{f1, e1[1]}, QPoint(0, 1)}});

    engine.loadProgramming(QStringLiteral("/p"), false);

    const auto index = engine.pixelMatrixIndex(matrix);
    ASSERT_TRUE(index.has_value());
    EXPECT_EQ(index->number, 4u);
    EXPECT_EQ(index->pixels,
              (std::map<std::uint32_t, std::int32_t>{{e1[0], 0}, {e1[1], 0}, {e2[0], 1}}));
    EXPECT_EQ(engine.pixelIndex(matrix, std::int32_t(e2[0])), 1);
    EXPECT_EQ(engine.pixelIndex(matrix, std::int32_t(dimmer[0])), -1);
}

// Ids beyond the engine's tables, unknown output types and damaged patches are skipped, each
// kind reported once per load, and the rest loads.
TEST_F(ProgrammingLoadTest, DamagedProjectDataIsSkippedAndReportedOnce)
{
    const auto plain = addFixture(rgbModel, 1);
    addCuelist(500);
    addCuelist(600);
    addCuelist(4);
    addStaticScene(700, 1);
    addController(45);
    const Archive::ObjectId controller = addController(2);
    addCommitted(Archive::ObjectPtr<CrossfadePath>::create(), 16);
    addCommitted(Archive::ObjectPtr<DimmerCurve>::create(), 32);
    addCommitted(Archive::ObjectPtr<FxTable>::create(), 40);
    addCommitted(Archive::ObjectPtr<FixtureElement>::create(), 2500);
    addUniverse(controller, static_cast<OutputDriverType>(0x2000), 1);
    addUniverse(controller, static_cast<OutputDriverType>(0x4000), 1);
    addUniverse(controller, OutputDriverType::Dmx, 3, {PatchRecord(plain.front(), 0, 510, 3)});
    addUniverse(controller, OutputDriverType::Dmx, 4, {PatchRecord(plain.front(), 0, 600, 3)});

    PrintCapture capture;
    engine.loadProgramming(QStringLiteral("/p"), false);

    const auto texts = PrintCapture::texts();
    for (const char* kind :
         {"cue list beyond", "static scene beyond", "controller beyond", "crossfade path beyond",
          "dimmer curve beyond", "FX table beyond", "fixture element beyond", "unknown output type",
          "beyond the universe's channels"})
        EXPECT_EQ(countContaining(texts, kind), 1u) << kind;
    EXPECT_EQ(engine.timelines().size(), 1u);
    EXPECT_EQ(engine.outputSets().size(), 1u);
    EXPECT_EQ(playFixElementCount(), 1u);

    PrintCapture::clear();
    engine.loadProgramming(QStringLiteral("/p"), false);
    EXPECT_EQ(countContaining(PrintCapture::texts(), "cue list beyond"), 1u);
}

using ProgrammingLoadDeathTest = ProgrammingLoadTest;

TEST_F(ProgrammingLoadDeathTest, LoadAndClearWhileRunningAreTraps)
{
    EXPECT_DEATH(
        {
            setDebugPrintWriter(&printToStderr);
            engine.start();
            engine.loadProgramming(QStringLiteral("/p"), false);
        },
        "Trap: 'isRunning\\(\\)' is TRUE at line 255 in file playback/playback_engine");
    EXPECT_DEATH(
        {
            setDebugPrintWriter(&printToStderr);
            engine.start();
            engine.clearProgramming();
        },
        "Trap: 'isRunning\\(\\)' is TRUE at line 774 in file playback/playback_engine");
}

} // namespace
