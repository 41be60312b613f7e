// DALI ballasts of the shipped ballast types under what covers a space's playback: what a
// ballast is sent follows the order of its parameters' lists, as the plan and the queries read
// them. The engine makes real DALI elements and its DALI fixture elements send their commands
// to a recording trigger manager.
#include "space_engine_test_support.h"

#include "components/lx_engine/playback/command_operand.h"
#include "components/lx_engine/playback/dali_play_el.h"
#include "components/lx_engine/playback/dali_play_fix_element.h"
#include "components/lx_engine/playback/engine_play_element_factory.h"
#include "components/lx_engine/playback/group_fader.h"
#include "components/lx_engine/playback/playback_command.h"

#include "model/fixture_library_parser.h"
#include "model/fixture_model.h"
#include "model/function_list.h"
#include "model/patch_record.h"
#include "model/programming/cuelist.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "model/universe.h"
#include "model/universe_address.h"
#include "support/test_data_dir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace SpaceTest;

// DALI targets of the components, at once.
DaliEl componentsOf(const DaliEl::Components& components)
{
    DaliEl target;
    for (const auto& [kind, value] : components)
        target.set(kind, value);
    target.setFadeTimeCode(0);
    return target;
}

class CoveredDaliTest : public SpaceEngineTest
{
protected:
    void SetUp() override
    {
        SpaceEngineTest::SetUp();
        engine.setPlayElementFactory(&factory);
        engine.setTriggerManager(&triggers);
    }

    // The engine outlives this fixture's factory and trigger manager.
    void TearDown() override
    {
        engine.clearProgramming();
        engine.setPlayElementFactory(&dali);
        engine.setTriggerManager(nullptr);
        SpaceEngineTest::TearDown();
    }

    // A ballast type from the fixture library's shipped definitions, as the library reads it.
    Archive::ObjectId addShippedType(const QString& file)
    {
        const QDir library(testDataPath(QStringLiteral("../../resources/fixture_library")));
        FunctionList functions;
        QFile list(library.filePath(QStringLiteral("functions.txt")));
        EXPECT_TRUE(list.open(QIODevice::ReadOnly));
        functions.loadFunctions(&list);
        QFile definition(library.filePath(QStringLiteral("definitions/") + file));
        EXPECT_TRUE(definition.open(QIODevice::ReadOnly)) << file.toStdString();
        const FixtureParseResult parsed = FixtureLibraryParser::parseFixtureModel(
            &definition, FixtureLibraryParser::ParseFixtureModelParams(functions));
        EXPECT_TRUE(parsed.error.isEmpty()) << parsed.error.toStdString();
        daliType = parsed.model.daliColourKind();
        return addCommitted(Archive::ObjectPtr<FixtureModel>::create(parsed.model));
    }

    // A ballast of the shipped type in the space (a "Dimmable Ballast" unless another file is
    // given), patched at its DALI short address (patch group 1, as the DALI patch gives a
    // ballast); answers its fixture element.
    std::uint32_t addBallastIn(std::uint32_t spaceId, std::uint16_t address,
                               const QString& file = QStringLiteral("dali_dimmable_ballast.txt"))
    {
        const Archive::ObjectId type = addShippedType(file);
        const std::uint32_t element = addFixtureIn(spaceId, type, daliType).at(0);
        if (controller == Archive::INVALID_OBJECT)
            controller = addController();
        addUniverse(controller, OutputDriverType::Dali, 1, {PatchRecord(element, 1, address, 1)});
        return element;
    }

    // A Timeline scene of the space whose only cue, at the time, gives the ballast the targets.
    void addLateDaliTimeline(Archive::ObjectId sceneId, Archive::ObjectId listId,
                             std::uint32_t spaceId, std::uint32_t element, std::int32_t time,
                             const DaliEl& target)
    {
        auto list = Archive::ObjectPtr<Cuelist>::create();
        Cue later(time);
        later.look.daliEls.emplace(element, target);
        list->cues().push_back(later);
        addCommitted(list, listId);
        auto timeline = Archive::ObjectPtr<Timeline>::create();
        timeline->setLength(10000);
        addCommitted(timeline, listId);
        addScene(sceneId, spaceId, Scene::Timeline, listId);
    }

    static DaliEl targetsOf(const DaliEl::Components& components)
    {
        return componentsOf(components);
    }

    // A Static scene of the space whose look gives the ballast the level.
    void addDaliSceneIn(Archive::ObjectId sceneId, std::uint32_t spaceId, std::uint32_t element,
                        std::uint8_t level)
    {
        addDaliSceneIn(sceneId, spaceId, element, targetsOf({{DaliEl::Level, level}}));
    }

    // A Static scene of the space whose look gives the ballast the targets.
    void addDaliSceneIn(Archive::ObjectId sceneId, std::uint32_t spaceId, std::uint32_t element,
                        const DaliEl& targets)
    {
        auto content = Archive::ObjectPtr<StaticScene>::create();
        content->setUserObjectId(UserObjectId(sceneId + 300, QStringLiteral("Look")));
        content->look().setFadeTime(0);
        content->look().daliEls.emplace(element, targets);
        addScene(sceneId, spaceId, Scene::Static, addCommitted(content));
    }

    // A static scene outside the spaces, of the priority, whose look gives the ballast the
    // targets; answers its id.
    Archive::ObjectId addPriorityScene(std::uint32_t element, const DaliEl& targets,
                                       std::int16_t priority)
    {
        auto content = Archive::ObjectPtr<StaticScene>::create();
        content->setUserObjectId(UserObjectId(900, QStringLiteral("Cover")));
        content->setThirdNumber(priority);
        content->look().setFadeTime(0);
        content->look().daliEls.emplace(element, targets);
        return addCommitted(content);
    }

    // The command with the index and its time field's two halves (slot, fade), run at once.
    void run(std::uint32_t code, std::uint32_t index, std::int32_t first = 0,
             std::int32_t second = 0, std::unique_ptr<CommandOperand> operand = nullptr)
    {
        PlaybackCommand command(code);
        command.index = index;
        command.setHalves(first, second);
        command.operand = std::move(operand);
        engine.processCommand(command);
    }

    // The look's DALI targets for the ballast in the override slot 1 (priority 10), as the
    // scene editor shows the look it edits, without a fade.
    void startOverrideLook(std::uint32_t element, const DaliEl& targets)
    {
        Look look;
        look.setFadeTime(0);
        look.daliEls.emplace(element, targets);
        run(PlaybackCommand::StartOverrideLook, 0, 1, 0, std::make_unique<LookOperand>(look));
    }

    void tickUntil(std::int64_t end)
    {
        for (; now < end; now += 6)
            engine.tick(now);
    }

    // The ballast's level parameter; null for none.
    const PlayParamBase* levelParam(std::uint32_t element)
    {
        const PlayFixElement* fixture = engine.playFixElement(element);
        return fixture != nullptr ? fixture->param(0) : nullptr;
    }

    // Whether the playback holds a DALI element going to the level on the parameter.
    static bool holdsTarget(const PlayParamBase& param, const PlaybackBase* playback,
                            std::uint8_t level)
    {
        for (const auto& element : param.elements) {
            const auto* dali = dynamic_cast<const DaliPlayEl*>(element.get());
            if (&element->playback == playback && dali != nullptr && dali->target == level)
                return true;
        }
        return false;
    }

    // The levels of the level commands sent to the short address, in order.
    std::vector<int> levelsSent(std::uint16_t address) const
    {
        std::vector<int> levels;
        for (const DaliMacro& command : triggers.daliCommands) {
            if (command.kind() == DaliMacro::DirectLevel && command.address() == (address | 0x40))
                levels.push_back(command.level());
        }
        return levels;
    }

    // The commands sent to the short address, in order.
    std::vector<DaliMacro> commandsTo(std::uint16_t address) const
    {
        std::vector<DaliMacro> commands;
        for (const DaliMacro& command : triggers.daliCommands) {
            if (command.address() == (address | 0x40))
                commands.push_back(command);
        }
        return commands;
    }

    EnginePlayElementFactory factory;
    EngineDoubles::RecordingTriggerManager triggers{calls};
    Archive::ObjectId controller = Archive::INVALID_OBJECT;
    std::uint8_t daliType = Fixture::notDali;
    std::int64_t now = 100;
};

// A timeline whose DALI cue comes 4 s in, covered half a second in by a static scene of its
// space (which turns the ballast off) or by a space override at half: when the cue comes, its
// element goes under the cover's, the ballast keeps the cover's level and is told nothing else.
TEST_F(CoveredDaliTest, ACoveredTimelinesLaterDaliCueLeavesTheBallastToItsCover)
{
    addSpace(0, noSpace);
    const std::uint32_t ballast = addBallastIn(0, 3);
    addLateDaliTimeline(20, 5, 0, ballast, 400, targetsOf({{DaliEl::Level, 254}}));
    addStaticSceneIn(10, 0);
    load();

    for (const bool byOverride : {false, true}) {
        SCOPED_TRACE(byOverride ? "override" : "static scene");
        const std::int64_t started = now;
        spaces->startScene(20, 0, now);
        tickUntil(started + 50);
        if (byOverride)
            spaces->setSpaceOverride(0, UserApi::OverrideData{0x8000, -1, -1, -1, -1, 0, 0});
        else
            spaces->startScene(10, 0, now);
        const int coverLevel = byOverride ? 127 : 0;
        engine.tick(now += 6);
        const PlaybackBase* cover = recordOf(0).currentPlayback.get();
        ASSERT_NE(cover, nullptr);
        ASSERT_FALSE(levelsSent(3).empty());
        ASSERT_EQ(levelsSent(3).back(), coverLevel);
        triggers.daliCommands.clear();

        tickUntil(started + 600);
        const PlayParamBase* level = levelParam(ballast);
        ASSERT_NE(level, nullptr);
        ASSERT_TRUE(holdsTarget(*level, recordOf(0).previousPlayback.get(), 254)) << "the cue";
        EXPECT_EQ(level->elements.playbackAt(0), cover);
        EXPECT_EQ(level->output, coverLevel);
        EXPECT_EQ(levelsSent(3), std::vector<int>{});
        engine.clearProgramming();
        load();
        triggers.daliCommands.clear();
    }
}

// A space override cleared before the timeline's later DALI cue: the timeline shows again, so
// the cue goes above the released override's element and the ballast takes it.
TEST_F(CoveredDaliTest, AClearedOverrideLeavesTheTimelinesLaterDaliCueToTheBallast)
{
    addSpace(0, noSpace);
    const std::uint32_t ballast = addBallastIn(0, 3);
    addLateDaliTimeline(20, 5, 0, ballast, 400, targetsOf({{DaliEl::Level, 254}}));
    load();

    spaces->startScene(20, 0, now);
    tickUntil(150);
    spaces->setSpaceOverride(0, UserApi::OverrideData{0x8000, -1, -1, -1, -1, 0, 0});
    tickUntil(200);
    spaces->clearSpaceOverride(0, 0);
    triggers.daliCommands.clear();
    tickUntil(600);

    const PlayParamBase* level = levelParam(ballast);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->elements.playbackAt(0), recordOf(0).previousPlayback.get());
    EXPECT_EQ(level->output, 254);
    EXPECT_EQ(levelsSent(3), std::vector<int>{254});
}

// A colour ballast under an intensity override: the timeline's later cue of level and red
// goes under the override on the level only, and the ballast takes the red at the override's
// level, as the lists show them.
TEST_F(CoveredDaliTest, AColourCueUnderAnIntensityOverrideKeepsTheOverridesLevel)
{
    addSpace(0, noSpace);
    const std::uint32_t ballast = addBallastIn(0, 5, QStringLiteral("dali_rgb_ballast.txt"));
    addLateDaliTimeline(20, 5, 0, ballast, 400,
                        targetsOf({{DaliEl::Level, 254},
                                   {DaliEl::FirstColour, 0},
                                   {DaliEl::SecondColour, 255},
                                   {DaliEl::ThirdColour, 255}}));
    load();

    spaces->startScene(20, 0, now);
    tickUntil(150);
    spaces->setSpaceOverride(0, UserApi::OverrideData{0x8000, -1, -1, -1, -1, 0, 0});
    const PlaybackBase* cover = recordOf(0).currentPlayback.get();
    triggers.daliCommands.clear();
    tickUntil(600);

    const PlaybackBase* timeline = recordOf(0).previousPlayback.get();
    const PlayFixElement* fixture = engine.playFixElement(ballast);
    ASSERT_NE(fixture, nullptr);
    ASSERT_NE(fixture->param(PlayFixElement::Cyan), nullptr);
    EXPECT_EQ(fixture->param(PlayFixElement::Intensity)->elements.playbackAt(0), cover);
    EXPECT_EQ(fixture->param(PlayFixElement::Intensity)->output, 127);
    EXPECT_EQ(fixture->param(PlayFixElement::Cyan)->elements.playbackAt(0), timeline);
    ASSERT_EQ(triggers.daliCommands.size(), 1u);
    const DaliMacro& sent = triggers.daliCommands.front();
    EXPECT_EQ(sent.kind(), DaliMacro::SetXyColour);
    EXPECT_EQ(sent.address(), 5 | 0x40);
    EXPECT_EQ(sent.level(), 127);
    EXPECT_EQ(sent.red(), 255);
    EXPECT_EQ(sent.green(), 0);
    EXPECT_EQ(sent.blue(), 0);
}

// A Dependent space playing its own scene while its parent's scene holds it: releasing the
// parent is the latest command, so the release's off target goes above the held scene's
// element, and the list, the plan and the ballast all read off.
TEST_F(CoveredDaliTest, ReleasingAHolderTurnsItsHeldSpacesBallastOffOnTop)
{
    addSpace(0, noSpace);
    addSpace(1, 0, SpaceType::Dependent);
    const std::uint32_t ballast = addBallastIn(1, 4);
    addStaticSceneIn(10, 0);
    addDaliSceneIn(11, 1, ballast, 254);
    load();

    spaces->startScene(10, 0, now);
    engine.tick(now += 6);
    spaces->startScene(11, 0, now);
    tickUntil(now + 30);
    const PlayParamBase* level = levelParam(ballast);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->output, 254);
    ASSERT_FALSE(levelsSent(4).empty());
    ASSERT_EQ(levelsSent(4).back(), 254);
    triggers.daliCommands.clear();

    spaces->releaseScene(10, 0, now);
    tickUntil(now + 30);
    EXPECT_EQ(level->elements.playbackAt(0), recordOf(0).currentPlayback.get());
    EXPECT_EQ(level->output, 0);
    EXPECT_EQ(levelsSent(4), std::vector<int>{0});
}

// A Dependent space's own scene, over its parent's timeline, released before the timeline's
// later DALI cue: the parent holds the space again, so the cue goes above the released scene's
// off target and the ballast takes it.
TEST_F(CoveredDaliTest, AReleasedHeldSpaceLeavesItsHoldersLaterDaliCueToTheBallast)
{
    addSpace(0, noSpace);
    addSpace(1, 0, SpaceType::Dependent);
    const std::uint32_t ballast = addBallastIn(1, 6);
    addLateDaliTimeline(20, 5, 0, ballast, 400, targetsOf({{DaliEl::Level, 254}}));
    addDaliSceneIn(11, 1, ballast, 100);
    load();

    spaces->startScene(20, 0, now);
    tickUntil(150);
    spaces->startScene(11, 0, now);
    tickUntil(200);
    spaces->releaseScene(11, 0, now);
    tickUntil(250);
    ASSERT_FALSE(levelsSent(6).empty());
    ASSERT_EQ(levelsSent(6).back(), 0);
    triggers.daliCommands.clear();
    tickUntil(600);

    const PlayParamBase* level = levelParam(ballast);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->elements.playbackAt(0), recordOf(0).currentPlayback.get());
    EXPECT_EQ(level->output, 254);
    EXPECT_EQ(levelsSent(6), std::vector<int>{254});
}

// A Dependent space's own scene under its parent's space override: the space is held, so its
// release's off target goes under the override's element, and the ballast keeps the override's
// level and is told nothing else.
TEST_F(CoveredDaliTest, ReleasingAHeldSpaceLeavesItsBallastToTheHoldersOverride)
{
    addSpace(0, noSpace);
    addSpace(1, 0, SpaceType::Dependent);
    const std::uint32_t ballast = addBallastIn(1, 4);
    addDaliSceneIn(11, 1, ballast, 254);
    load();

    spaces->startScene(11, 0, now);
    tickUntil(now + 30);
    spaces->setSpaceOverride(0, UserApi::OverrideData{0x8000, -1, -1, -1, -1, 0, 0});
    tickUntil(now + 30);
    const PlaybackBase* cover = recordOf(0).currentPlayback.get();
    ASSERT_NE(cover, nullptr);
    ASSERT_FALSE(levelsSent(4).empty());
    ASSERT_EQ(levelsSent(4).back(), 127);
    triggers.daliCommands.clear();

    spaces->releaseScene(11, 0, now);
    tickUntil(now + 30);
    const PlayParamBase* level = levelParam(ballast);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(holdsTarget(*level, recordOf(1).currentPlayback.get(), 0)) << "the off target";
    EXPECT_EQ(level->elements.playbackAt(0), cover);
    EXPECT_EQ(level->output, 127);
    EXPECT_EQ(levelsSent(4), std::vector<int>{});
}

// A space override cleared and given again while its playback is still the current one: the
// timeline underneath is covered by it again, so the timeline's later DALI cue goes under the
// new override value and the ballast keeps that.
TEST_F(CoveredDaliTest, AnOverrideGivenAgainAfterItsClearCoversTheTimelineAgain)
{
    addSpace(0, noSpace);
    const std::uint32_t ballast = addBallastIn(0, 3);
    addLateDaliTimeline(20, 5, 0, ballast, 400, targetsOf({{DaliEl::Level, 254}}));
    load();

    spaces->startScene(20, 0, now);
    tickUntil(150);
    spaces->setSpaceOverride(0, UserApi::OverrideData{0x8000, -1, -1, -1, -1, 0, 0});
    tickUntil(200);
    spaces->clearSpaceOverride(0, 0);
    tickUntil(250);
    spaces->setSpaceOverride(0, UserApi::OverrideData{0x4000, -1, -1, -1, -1, 0, 0});
    const PlaybackBase* cover = recordOf(0).currentPlayback.get();
    tickUntil(300);
    ASSERT_FALSE(levelsSent(3).empty());
    ASSERT_EQ(levelsSent(3).back(), 63);
    triggers.daliCommands.clear();
    tickUntil(600);

    const PlayParamBase* level = levelParam(ballast);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(holdsTarget(*level, recordOf(0).previousPlayback.get(), 254)) << "the cue";
    EXPECT_EQ(level->elements.playbackAt(0), cover);
    EXPECT_EQ(level->output, 63);
    EXPECT_EQ(levelsSent(3), std::vector<int>{});
}

// A cover above a space's scene goes at once: the override look in slot 1 (priority 10, as the
// scene editor shows the look it edits) released, or a static scene of a higher priority started
// by command and then deleted. The lists show the space's scene again, and the ballast is sent
// it, with the rest of its running fade; with nothing under the cover, nothing is sent.
enum class Cover { OverrideLook, PriorityScene };

struct CoverCase
{
    const char* name;
    Cover cover;
    bool colour;
    // The space's scene under the cover (none without components), started with the fade after
    // the cover.
    DaliEl scene;
    std::int32_t sceneFade;
    DaliEl covering;
    // The command the ballast is sent when the cover goes (kind 255: none).
    std::uint8_t kind;
    int level;
    std::uint8_t fadeCode;
};

void PrintTo(const CoverCase& c, std::ostream* out)
{
    *out << c.name;
}

DaliEl redAtFull()
{
    return componentsOf({{DaliEl::Level, 254},
                         {DaliEl::FirstColour, 0},
                         {DaliEl::SecondColour, 255},
                         {DaliEl::ThirdColour, 255}});
}

DaliEl blueAt200()
{
    return componentsOf({{DaliEl::Level, 200},
                         {DaliEl::FirstColour, 255},
                         {DaliEl::SecondColour, 255},
                         {DaliEl::ThirdColour, 0}});
}

class CoveredDaliCoverTest : public CoveredDaliTest, public ::testing::WithParamInterface<CoverCase>
{
};

TEST_P(CoveredDaliCoverTest, ABallastWhoseCoverGoesIsSentWhatLiesUnder)
{
    const CoverCase& c = GetParam();
    addSpace(0, noSpace);
    const std::uint32_t ballast =
        addBallastIn(0, 7,
                     c.colour ? QStringLiteral("dali_rgb_ballast.txt")
                              : QStringLiteral("dali_dimmable_ballast.txt"));
    const bool underneath = !c.scene.components().empty();
    if (underneath)
        addDaliSceneIn(11, 0, ballast, c.scene);
    const Archive::ObjectId priorityScene = c.cover == Cover::PriorityScene
                                                ? addPriorityScene(ballast, c.covering, 5)
                                                : Archive::INVALID_OBJECT;
    load();
    engine.tick(now += 6);

    if (c.cover == Cover::OverrideLook) {
        startOverrideLook(ballast, c.covering);
    } else {
        PlaybackCommand start(PlaybackCommand::StartStaticScene);
        start.index = priorityScene;
        start.time = engine.getEngineTime();
        engine.processCommand(start);
    }
    tickUntil(now + 30);
    if (underneath)
        spaces->startScene(11, c.sceneFade, engine.getEngineTime());
    tickUntil(now + 200);
    const PlayParamBase* level = levelParam(ballast);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->output, c.covering.value(DaliEl::Level));
    ASSERT_FALSE(commandsTo(7).empty());
    ASSERT_EQ(commandsTo(7).back().level(), c.covering.value(DaliEl::Level));
    triggers.daliCommands.clear();

    if (c.cover == Cover::OverrideLook) {
        run(PlaybackCommand::ReleaseOverride, 0, 1, 0);
    } else {
        remove<StaticScene>(priorityScene);
        applyEdits();
    }
    tickUntil(now + 30);
    if (c.kind == 255) {
        EXPECT_TRUE(level->elements.empty());
        EXPECT_EQ(level->output, 0);
        EXPECT_TRUE(commandsTo(7).empty());
        return;
    }
    EXPECT_EQ(level->elements.playbackAt(0), recordOf(0).currentPlayback.get());
    ASSERT_EQ(commandsTo(7).size(), 1u);
    const DaliMacro sent = commandsTo(7).front();
    EXPECT_EQ(sent.kind(), c.kind);
    EXPECT_EQ(sent.level(), c.level);
    EXPECT_EQ(sent.timing(), c.fadeCode);
    if (c.colour) {
        EXPECT_EQ(sent.red(), 255);
        EXPECT_EQ(sent.green(), 0);
        EXPECT_EQ(sent.blue(), 0);
        const PlayParamBase* cyan = engine.playFixElement(ballast)->param(PlayFixElement::Cyan);
        ASSERT_NE(cyan, nullptr);
        EXPECT_EQ(cyan->elements.playbackAt(0), recordOf(0).currentPlayback.get());
    }
    // Once its fade is over, the list stands where the ballast was sent, which is told nothing
    // more.
    tickUntil(now + 900);
    EXPECT_EQ(level->output, c.level);
    EXPECT_EQ(commandsTo(7).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Covers, CoveredDaliCoverTest,
    ::testing::Values(
        CoverCase{"OverrideLookOverAScene", Cover::OverrideLook, false,
                  componentsOf({{DaliEl::Level, 100}}), 0, componentsOf({{DaliEl::Level, 254}}),
                  DaliMacro::DirectLevel, 100, 0},
        // The scene's 8 s fade (code 8) began 2 s before: 6 s are left, code 7 (5.6 s).
        CoverCase{"OverrideLookOverAFadingScene", Cover::OverrideLook, false,
                  componentsOf({{DaliEl::Level, 200}}), 1000, componentsOf({{DaliEl::Level, 254}}),
                  DaliMacro::DirectLevel, 200, 7},
        CoverCase{"OverrideLookOverAColourScene", Cover::OverrideLook, true, redAtFull(), 0,
                  blueAt200(), DaliMacro::SetXyColour, 254, 0},
        CoverCase{"OverrideLookOverNothing", Cover::OverrideLook, false, DaliEl(), 0,
                  componentsOf({{DaliEl::Level, 254}}), 255, 0, 0},
        CoverCase{"PrioritySceneDeletedOverAScene", Cover::PriorityScene, false,
                  componentsOf({{DaliEl::Level, 100}}), 0, componentsOf({{DaliEl::Level, 254}}),
                  DaliMacro::DirectLevel, 100, 0},
        CoverCase{"PrioritySceneDeletedOverAColourScene", Cover::PriorityScene, true, redAtFull(),
                  0, blueAt200(), DaliMacro::SetXyColour, 254, 0}),
    [](const ::testing::TestParamInfo<CoverCase>& info) { return std::string(info.param.name); });

// An RGBW ballast's scene gives its white beside the colour; the ballast has no list for the
// white. When the override look over the scene goes, the ballast is sent the scene's colour
// with the scene's white, as the scene first sent it, not a white worked out of the colour.
TEST_F(CoveredDaliTest, AWhiteBallastWhoseCoverGoesIsSentTheScenesWhite)
{
    addSpace(0, noSpace);
    const std::uint32_t ballast = addBallastIn(0, 8, QStringLiteral("dali_rgbw_ballast.txt"));
    addDaliSceneIn(11, 0, ballast,
                   componentsOf({{DaliEl::Level, 254},
                                 {DaliEl::FirstColour, 0},
                                 {DaliEl::SecondColour, 255},
                                 {DaliEl::ThirdColour, 255},
                                 {DaliEl::FifthColour, 200}}));
    load();
    engine.tick(now += 6);
    spaces->startScene(11, 0, engine.getEngineTime());
    tickUntil(now + 30);
    ASSERT_FALSE(commandsTo(8).empty());
    const DaliMacro first = commandsTo(8).back();
    ASSERT_EQ(first.kind(), DaliMacro::SetRgbwaColour);
    ASSERT_EQ(first.white(), 200);

    startOverrideLook(ballast, componentsOf({{DaliEl::Level, 200},
                                             {DaliEl::FirstColour, 255},
                                             {DaliEl::SecondColour, 255},
                                             {DaliEl::ThirdColour, 0},
                                             {DaliEl::FifthColour, 50}}));
    tickUntil(now + 30);
    ASSERT_FALSE(commandsTo(8).empty());
    ASSERT_EQ(commandsTo(8).back().white(), 50);
    triggers.daliCommands.clear();

    run(PlaybackCommand::ReleaseOverride, 0, 1, 0);
    tickUntil(now + 30);
    ASSERT_EQ(commandsTo(8).size(), 1u);
    const DaliMacro sent = commandsTo(8).front();
    EXPECT_EQ(sent.kind(), DaliMacro::SetRgbwaColour);
    EXPECT_EQ(sent.level(), 254);
    EXPECT_EQ(sent.red(), first.red());
    EXPECT_EQ(sent.green(), first.green());
    EXPECT_EQ(sent.blue(), first.blue());
    EXPECT_EQ(sent.white(), 200);
    EXPECT_EQ(sent.amber(), first.amber());
}

// An RGBW ballast under a space override of its colour: the timeline's later cue of level,
// red and white goes under the override on the colour and on top on the level. The ballast
// takes the cue's level with the override's colour as the override sent it, white and all,
// not with the cue's white.
TEST_F(CoveredDaliTest, AWhiteCueUnderAColourOverrideKeepsTheOverridesWhite)
{
    addSpace(0, noSpace);
    const std::uint32_t ballast = addBallastIn(0, 8, QStringLiteral("dali_rgbw_ballast.txt"));
    addLateDaliTimeline(20, 5, 0, ballast, 400,
                        targetsOf({{DaliEl::Level, 254},
                                   {DaliEl::FirstColour, 0},
                                   {DaliEl::SecondColour, 255},
                                   {DaliEl::ThirdColour, 255},
                                   {DaliEl::FifthColour, 200}}));
    load();

    spaces->startScene(20, 0, now);
    tickUntil(150);
    spaces->setSpaceOverride(0, UserApi::OverrideData{-1, 0, 0, 0x10000, -1, 0, 0});
    tickUntil(200);
    ASSERT_FALSE(commandsTo(8).empty());
    const DaliMacro overriding = commandsTo(8).back();
    ASSERT_EQ(overriding.kind(), DaliMacro::SetRgbwaColour);
    ASSERT_NE(overriding.white(), 200);
    triggers.daliCommands.clear();
    tickUntil(600);

    const PlayFixElement* fixture = engine.playFixElement(ballast);
    ASSERT_NE(fixture, nullptr);
    EXPECT_EQ(fixture->param(PlayFixElement::Cyan)->elements.playbackAt(0),
              recordOf(0).currentPlayback.get());
    ASSERT_EQ(commandsTo(8).size(), 1u);
    const DaliMacro sent = commandsTo(8).front();
    EXPECT_EQ(sent.kind(), DaliMacro::SetRgbwaColour);
    EXPECT_EQ(sent.level(), 254);
    EXPECT_EQ(sent.red(), overriding.red());
    EXPECT_EQ(sent.green(), overriding.green());
    EXPECT_EQ(sent.blue(), overriding.blue());
    EXPECT_EQ(sent.white(), overriding.white());
    EXPECT_EQ(sent.amber(), overriding.amber());
}

// A Dependent space playing its own scene under its parent's scene is made Independent while
// both play: the parent's scene lets go of the space's ballast, whose lists and ballast show
// the space's own scene again.
TEST_F(CoveredDaliTest, ABallastLetGoByItsHolderIsSentItsSpacesScene)
{
    addSpace(0, noSpace);
    addSpace(1, 0, SpaceType::Dependent);
    const std::uint32_t ballast = addBallastIn(1, 4);
    addDaliSceneIn(10, 0, ballast, 254);
    addDaliSceneIn(11, 1, ballast, 100);
    load();

    spaces->startScene(11, 0, now);
    tickUntil(now + 30);
    spaces->startScene(10, 0, now);
    tickUntil(now + 30);
    const PlaybackBase* holder = recordOf(0).currentPlayback.get();
    const PlayParamBase* level = levelParam(ballast);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->elements.playbackAt(0), holder);
    ASSERT_EQ(level->output, 254);
    ASSERT_FALSE(levelsSent(4).empty());
    ASSERT_EQ(levelsSent(4).back(), 254);
    triggers.daliCommands.clear();

    edit<Space>(1, [](Space& space) { space.setType(SpaceType::Independent); });
    applyEdits();
    tickUntil(now + 30);
    ASSERT_EQ(recordOf(0).currentPlayback.get(), holder);
    EXPECT_FALSE(touches(holder, ballast));
    EXPECT_EQ(level->elements.playbackAt(0), recordOf(1).currentPlayback.get());
    EXPECT_EQ(level->output, 100);
    ASSERT_EQ(commandsTo(4).size(), 1u);
    EXPECT_EQ(commandsTo(4).front().kind(), DaliMacro::DirectLevel);
    EXPECT_EQ(commandsTo(4).front().level(), 100);
    EXPECT_EQ(commandsTo(4).front().timing(), 0);
}

// An Independent Except Off space plays its own scene; its parent's scene is released, whose
// off targets switch the space's ballast off. The space is then made Independent: the parent's
// off reaches it no longer, so its ballast is sent its own scene again.
TEST_F(CoveredDaliTest, ABallastLeftByItsParentsOffIsSentItsSpacesScene)
{
    addSpace(0, noSpace);
    addSpace(1, 0, SpaceType::IndependentExceptOff);
    const std::uint32_t ballast = addBallastIn(1, 4);
    addStaticSceneIn(10, 0);
    addDaliSceneIn(11, 1, ballast, 100);
    load();

    spaces->startScene(11, 0, now);
    tickUntil(now + 30);
    spaces->startScene(10, 0, now);
    tickUntil(now + 30);
    spaces->releaseScene(10, 0, now);
    tickUntil(now + 30);
    const PlayParamBase* level = levelParam(ballast);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->output, 0);
    ASSERT_FALSE(levelsSent(4).empty());
    ASSERT_EQ(levelsSent(4).back(), 0);
    triggers.daliCommands.clear();

    edit<Space>(1, [](Space& space) { space.setType(SpaceType::Independent); });
    applyEdits();
    tickUntil(now + 30);
    EXPECT_FALSE(touches(recordOf(0).currentPlayback.get(), ballast));
    EXPECT_EQ(level->elements.playbackAt(0), recordOf(1).currentPlayback.get());
    EXPECT_EQ(level->output, 100);
    EXPECT_EQ(levelsSent(4), std::vector<int>{100});
}

// A colour ballast's timeline cue of level and red comes under a new scene of its space that
// fades the ballast's level up to 100 over 8 s: the cue's red goes out at the scene's level, and
// with the rest of the scene's fade (4.5 s left: code 6, 4 s), not with the cue's own fade.
TEST_F(CoveredDaliTest, AColourCueUnderAFadingSceneGoesWithTheRestOfItsFade)
{
    addSpace(0, noSpace);
    const std::uint32_t ballast = addBallastIn(0, 5, QStringLiteral("dali_rgb_ballast.txt"));
    addLateDaliTimeline(20, 5, 0, ballast, 400,
                        targetsOf({{DaliEl::Level, 254},
                                   {DaliEl::FirstColour, 0},
                                   {DaliEl::SecondColour, 255},
                                   {DaliEl::ThirdColour, 255}}));
    addDaliSceneIn(10, 0, ballast, 100);
    load();

    const std::int64_t started = now;
    spaces->startScene(20, 0, now);
    tickUntil(started + 50);
    spaces->startScene(10, 1000, now);
    const PlaybackBase* cover = recordOf(0).currentPlayback.get();
    engine.tick(now += 6);
    ASSERT_FALSE(commandsTo(5).empty());
    ASSERT_EQ(commandsTo(5).back().level(), 100);
    ASSERT_EQ(commandsTo(5).back().timing(), 8);
    triggers.daliCommands.clear();
    tickUntil(started + 420);

    const PlayFixElement* fixture = engine.playFixElement(ballast);
    ASSERT_NE(fixture, nullptr);
    const PlayParamBase* level = fixture->param(PlayFixElement::Intensity);
    EXPECT_EQ(level->elements.playbackAt(0), cover);
    EXPECT_GT(level->output, 0);
    EXPECT_LT(level->output, 100) << "the scene's fade still runs";
    ASSERT_EQ(commandsTo(5).size(), 1u);
    const DaliMacro sent = commandsTo(5).front();
    EXPECT_EQ(sent.kind(), DaliMacro::SetXyColour);
    EXPECT_EQ(sent.level(), 100);
    EXPECT_EQ(sent.red(), 255);
    EXPECT_EQ(sent.timing(), 6);
}

// The ballast's DALI fixture element, its resend clock stepped with the test's time (one unit
// of it is 10 ms), so the masters' 250 ms resend can be walked.
DaliPlayFixElement* steppedBallast(PlaybackEngine& engine, std::uint32_t element,
                                   const std::int64_t& now)
{
    auto* dali = dynamic_cast<DaliPlayFixElement*>(engine.playFixElement(element));
    if (dali != nullptr)
        dali->setClock([&now] { return now * 10'000'000; });
    return dali;
}

// An RGB ballast plays its space's red scene at 200 under the space master at half (100 on the
// line). A colour-only override (blue) leaves the ballast's level where the lists have it: its
// colour command keeps the level (255), and once the master goes back to full the ballast is
// sent the scene's 200, not a level made of the "keep" byte.
TEST_F(CoveredDaliTest, AColourOnlyOverrideLeavesTheLevelToTheListsAndTheMasters)
{
    addSpace(0, noSpace);
    const std::uint32_t ballast = addBallastIn(0, 5, QStringLiteral("dali_rgb_ballast.txt"));
    addDaliSceneIn(11, 0, ballast,
                   componentsOf({{DaliEl::Level, 200},
                                 {DaliEl::FirstColour, 0},
                                 {DaliEl::SecondColour, 255},
                                 {DaliEl::ThirdColour, 255}}));
    load();
    DaliPlayFixElement* dali = steppedBallast(engine, ballast, now);
    ASSERT_NE(dali, nullptr);
    engine.setGroupFader(GroupFaderKeys::forSpace(0), engine.getEngineTime(), 0x8000, 0, 0);
    spaces->startScene(11, 0, now);
    tickUntil(now + 30);
    ASSERT_FALSE(commandsTo(5).empty());
    ASSERT_EQ(commandsTo(5).back().level(), 100);
    triggers.daliCommands.clear();

    spaces->setSpaceOverride(0, UserApi::OverrideData{-1, 0, 0, 0x10000, -1, 0, 0});
    tickUntil(now + 30);
    ASSERT_EQ(commandsTo(5).size(), 1u);
    EXPECT_EQ(commandsTo(5).front().kind(), DaliMacro::SetXyColour);
    EXPECT_EQ(commandsTo(5).front().blue(), 255);
    EXPECT_EQ(commandsTo(5).front().level(), 255) << "the colour keeps the ballast's level";
    const PlayParamBase* level = levelParam(ballast);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->output, 100);
    triggers.daliCommands.clear();

    engine.setGroupFader(GroupFaderKeys::forSpace(0), engine.getEngineTime(), 0x10000, 0, 0);
    tickUntil(now + 30);
    EXPECT_EQ(level->output, 200);
    EXPECT_EQ(levelsSent(5), std::vector<int>{200});
    EXPECT_EQ(dali->targetLevel, 200);
    EXPECT_EQ(dali->sentLevel, 200);
}

// Overrides that give only some colour components of an RGB ballast playing its space's scene
// (level 254, red full, green half, no blue): the parameters they leave keep the scene's
// elements, and the ballast is sent the colour the lists hold, not the missing components'
// defaults.
struct PartialCase
{
    const char* name;
    UserApi::OverrideData values;
    int red, green, blue;
};

void PrintTo(const PartialCase& c, std::ostream* out)
{
    *out << c.name;
}

class CoveredDaliPartialTest : public CoveredDaliTest,
                               public ::testing::WithParamInterface<PartialCase>
{
};

TEST_P(CoveredDaliPartialTest, APartialColourGoesWithTheListsOtherComponents)
{
    const PartialCase& c = GetParam();
    addSpace(0, noSpace);
    const std::uint32_t ballast = addBallastIn(0, 5, QStringLiteral("dali_rgb_ballast.txt"));
    addDaliSceneIn(11, 0, ballast,
                   componentsOf({{DaliEl::Level, 254},
                                 {DaliEl::FirstColour, 0},
                                 {DaliEl::SecondColour, 127},
                                 {DaliEl::ThirdColour, 255}}));
    load();
    spaces->startScene(11, 0, now);
    tickUntil(now + 30);
    triggers.daliCommands.clear();

    spaces->setSpaceOverride(0, c.values);
    tickUntil(now + 30);
    const PlayFixElement* fixture = engine.playFixElement(ballast);
    ASSERT_NE(fixture, nullptr);
    EXPECT_EQ(fixture->param(PlayFixElement::Cyan)->output, c.red);
    EXPECT_EQ(fixture->param(PlayFixElement::Magenta)->output, c.green);
    EXPECT_EQ(fixture->param(PlayFixElement::Yellow)->output, c.blue);
    ASSERT_EQ(commandsTo(5).size(), 1u);
    const DaliMacro sent = commandsTo(5).front();
    EXPECT_EQ(sent.kind(), DaliMacro::SetXyColour);
    EXPECT_EQ(sent.red(), c.red);
    EXPECT_EQ(sent.green(), c.green);
    EXPECT_EQ(sent.blue(), c.blue);
}

INSTANTIATE_TEST_SUITE_P(
    Partials, CoveredDaliPartialTest,
    ::testing::Values(PartialCase{"BlueOnly", {-1, -1, -1, 0x10000, -1, 0, 0}, 255, 128, 255},
                      PartialCase{"GreenOffOnly", {-1, -1, 0, -1, -1, 0, 0}, 255, 1, 0},
                      PartialCase{"RedAndBlue", {0x8000, 0, -1, 0x10000, -1, 0, 0}, 1, 128, 255}),
    [](const ::testing::TestParamInfo<PartialCase>& info) { return std::string(info.param.name); });

// An RGB ballast's space plays a scene of its level only; the override look in slot 1 gives it
// full blue over that. When the override goes, the scene's level lies on top and the colour's
// lists are empty, back at their default (white): the ballast is sent both, not the level alone
// with the override's blue left on the lamp.
TEST_F(CoveredDaliTest, AnOverrideWhoseColourListsEmptyLeavesTheBallastAtTheirDefault)
{
    addSpace(0, noSpace);
    const std::uint32_t ballast = addBallastIn(0, 5, QStringLiteral("dali_rgb_ballast.txt"));
    addDaliSceneIn(11, 0, ballast, 100);
    load();
    spaces->startScene(11, 0, now);
    tickUntil(now + 30);
    startOverrideLook(ballast, blueAt200());
    tickUntil(now + 30);
    ASSERT_FALSE(commandsTo(5).empty());
    ASSERT_EQ(commandsTo(5).back().blue(), 255);
    ASSERT_EQ(commandsTo(5).back().red(), 0);
    triggers.daliCommands.clear();

    run(PlaybackCommand::ReleaseOverride, 0, 1, 0);
    tickUntil(now + 30);
    const PlayFixElement* fixture = engine.playFixElement(ballast);
    ASSERT_NE(fixture, nullptr);
    EXPECT_EQ(fixture->param(PlayFixElement::Intensity)->output, 100);
    for (const std::uint32_t function :
         {PlayFixElement::Cyan, PlayFixElement::Magenta, PlayFixElement::Yellow}) {
        EXPECT_TRUE(fixture->param(function)->elements.empty());
        EXPECT_EQ(fixture->param(function)->output, 255);
    }
    ASSERT_EQ(commandsTo(5).size(), 1u);
    const DaliMacro sent = commandsTo(5).front();
    EXPECT_EQ(sent.kind(), DaliMacro::SetXyColour);
    EXPECT_EQ(sent.level(), 100);
    EXPECT_EQ(sent.red(), 255);
    EXPECT_EQ(sent.green(), 255);
    EXPECT_EQ(sent.blue(), 255);
}

// A ballast of space 0, whose scene plays it at 100, is moved into space 1 by an edit of its
// fixture instance, as the properties panel or a drag onto space 1 makes it. Space 0's scene
// lets go of it: the lists, the plan and the ballast show what space 1 gives it, its scene's
// 254 (a look made while the ballast was there) or, when that scene does not address it, the
// level's default, off.
TEST_F(CoveredDaliTest, ABallastMovedToAnotherSpaceShowsWhatThatSpaceGivesIt)
{
    addSpace(0, noSpace);
    addSpace(1, noSpace, SpaceType::Independent);
    const Archive::ObjectId type = addShippedType(QStringLiteral("dali_dimmable_ballast.txt"));
    Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
    const std::uint32_t ballast = addFixtureIn(0, type, daliType, &fixtureId).at(0);
    controller = addController();
    addUniverse(controller, OutputDriverType::Dali, 1, {PatchRecord(ballast, 1, 4, 1)});
    Archive::ObjectId instance = Archive::INVALID_OBJECT;
    for (Archive::ObjectIterator<FixtureInstance> it; it.next();)
        if (it.get()->getFixtureId() == fixtureId)
            instance = it.id();
    ASSERT_NE(instance, Archive::INVALID_OBJECT);
    addDaliSceneIn(10, 0, ballast, 100);
    addDaliSceneIn(11, 1, ballast, 254);
    addStaticSceneIn(12, 1);
    load();

    for (const bool addressed : {true, false}) {
        SCOPED_TRACE(addressed ? "space 1's scene addresses the ballast" : "it does not");
        spaces->startScene(addressed ? 11 : 12, 0, now);
        tickUntil(now + 30);
        spaces->startScene(10, 0, now);
        tickUntil(now + 30);
        const PlayParamBase* level = levelParam(ballast);
        ASSERT_NE(level, nullptr);
        ASSERT_EQ(level->output, 100);
        ASSERT_FALSE(levelsSent(4).empty());
        ASSERT_EQ(levelsSent(4).back(), 100);
        triggers.daliCommands.clear();

        edit<FixtureInstance>(instance, [](FixtureInstance& moved) {
            moved.setLocation(SpaceLocation(1, QPointF(2, 2)));
        });
        applyEdits();
        tickUntil(now + 30);
        EXPECT_FALSE(touches(recordOf(0).currentPlayback.get(), ballast));
        if (addressed)
            EXPECT_EQ(level->elements.playbackAt(0), recordOf(1).currentPlayback.get());
        else
            EXPECT_TRUE(level->elements.empty());
        EXPECT_EQ(level->output, addressed ? 254 : 0);
        EXPECT_EQ(levelsSent(4), std::vector<int>{addressed ? 254 : 0});

        // Back into space 0 for the next case, with nothing playing.
        edit<FixtureInstance>(instance, [](FixtureInstance& moved) {
            moved.setLocation(SpaceLocation(0, QPointF(2, 2)));
        });
        applyEdits();
        engine.clearProgramming();
        load();
        triggers.daliCommands.clear();
    }
}

// A space of a Dimmable Ballast and a Switched Ballast plays a scene at 200; a space override
// that gives only a colour, or only a colour temperature, has nothing for these ballasts'
// levels: they are sent nothing and stay at the scene's level, and the space master at half
// later reaches them as it reaches their lists.
TEST_F(CoveredDaliTest, AnOverrideWithoutALevelLeavesPlainBallastsAtTheirLevel)
{
    addSpace(0, noSpace);
    const std::uint32_t dimmable = addBallastIn(0, 6);
    const std::uint32_t switched = addBallastIn(0, 7, QStringLiteral("dali_switched_ballast.txt"));
    auto content = Archive::ObjectPtr<StaticScene>::create();
    content->setUserObjectId(UserObjectId(311, QStringLiteral("Look")));
    content->look().setFadeTime(0);
    content->look().daliEls.emplace(dimmable, targetsOf({{DaliEl::Level, 200}}));
    content->look().daliEls.emplace(switched, targetsOf({{DaliEl::Level, 200}}));
    addScene(11, 0, Scene::Static, addCommitted(content));
    load();

    const struct
    {
        const char* name;
        UserApi::OverrideData values;
    } cases[] = {{"colour", {-1, 0, 0, 0x10000, -1, 0, 0}},
                 {"temperature", {-1, -1, -1, -1, 0x8000, 0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        steppedBallast(engine, dimmable, now);
        steppedBallast(engine, switched, now);
        spaces->startScene(11, 0, now);
        tickUntil(now + 30);
        ASSERT_EQ(levelsSent(6), std::vector<int>{200});
        ASSERT_EQ(levelsSent(7), std::vector<int>{200});
        triggers.daliCommands.clear();

        spaces->setSpaceOverride(0, c.values);
        tickUntil(now + 30);
        for (const std::uint32_t ballast : {dimmable, switched})
            EXPECT_EQ(levelParam(ballast)->output, 200);
        EXPECT_TRUE(commandsTo(6).empty()) << "level " << levelsSent(6).front();
        EXPECT_TRUE(commandsTo(7).empty()) << "level " << levelsSent(7).front();

        engine.setGroupFader(GroupFaderKeys::forSpace(0), engine.getEngineTime(), 0x8000, 0, 0);
        tickUntil(now + 60);
        for (const std::uint32_t ballast : {dimmable, switched})
            EXPECT_EQ(levelParam(ballast)->output, 100);
        EXPECT_EQ(levelsSent(6), std::vector<int>{100});
        EXPECT_EQ(levelsSent(7), std::vector<int>{100});
        engine.clearProgramming();
        load();
        triggers.daliCommands.clear();
    }
}

// A scene fades a Tunable White ballast to a warm white and an RGB ballast to red over 10 s.
// 2 s in, a space override of a colour only, or of a colour temperature only, has nothing for
// the lists of one of them: that ballast is sent nothing, so its own fade goes on, and the
// other takes the override with the level kept.
TEST_F(CoveredDaliTest, AnOverrideThatPlacesNothingOnABallastLeavesItsFadeRunning)
{
    addSpace(0, noSpace);
    const std::uint32_t tunable =
        addBallastIn(0, 6, QStringLiteral("dali_tunable_white_ballast.txt"));
    const std::uint32_t rgb = addBallastIn(0, 7, QStringLiteral("dali_rgb_ballast.txt"));
    auto content = Archive::ObjectPtr<StaticScene>::create();
    content->setUserObjectId(UserObjectId(311, QStringLiteral("Look")));
    content->look().setFadeTime(0);
    content->look().daliEls.emplace(
        tunable, targetsOf({{DaliEl::Level, 200}, {DaliEl::ColourTemperature, 40}}));
    content->look().daliEls.emplace(rgb, targetsOf({{DaliEl::Level, 200},
                                                    {DaliEl::FirstColour, 0},
                                                    {DaliEl::SecondColour, 254},
                                                    {DaliEl::ThirdColour, 254}}));
    addScene(11, 0, Scene::Static, addCommitted(content));
    load();

    const struct
    {
        const char* name;
        UserApi::OverrideData values;
        std::uint16_t untouched, overridden;
        DaliMacro::Kind kind;
    } cases[] = {
        {"colour", {-1, 0, 0, 0x10000, -1, 0, 0}, 6, 7, DaliMacro::SetXyColour},
        {"temperature", {-1, -1, -1, -1, 0x10000, 0, 0}, 7, 6, DaliMacro::SetColourTemperature}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        spaces->startScene(11, 1000, now);
        tickUntil(now + 200);
        ASSERT_EQ(commandsTo(6).size(), 1u);
        ASSERT_EQ(commandsTo(7).size(), 1u);
        triggers.daliCommands.clear();

        spaces->setSpaceOverride(0, c.values);
        tickUntil(now + 30);
        EXPECT_TRUE(commandsTo(c.untouched).empty())
            << "fade code " << int(commandsTo(c.untouched).front().timing());
        ASSERT_EQ(commandsTo(c.overridden).size(), 1u);
        EXPECT_EQ(commandsTo(c.overridden).front().kind(), c.kind);
        EXPECT_EQ(commandsTo(c.overridden).front().level(), 255);
        engine.clearProgramming();
        load();
        triggers.daliCommands.clear();
    }
}

} // namespace
