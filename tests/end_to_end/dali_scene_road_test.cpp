// DALI levels in a static scene, in the program as main builds it, tried as a new user would: a
// new project with the built-in Dimmable Ballast, two ballasts placed in a space with the fixture
// painter and patched to the project's DALI universe, and a static scene made with the scene
// painter's command. In the scene editor a click on a level button of the intensity card dims
// the ballasts on the plan at once; after Commit the scene plays them at that level in the
// project simulation, and again after the project was saved, closed and opened. Then, with the
// project's controller simulated on 127.0.0.1 and "Live Output" on, a scene plays the ballasts
// at full, the scene editor of a second scene shows them at half, and when its edit is
// committed the ballasts on the DALI line go back to the playing scene's level, as the plan does.
#include "listening_controller.h"
#include "program_road.h"

#include "support/new_project_fixture_types.h"

#include "widgets/scene/colour_swatch_button.h"
#include "widgets/scene/intensity_editor_card_widget.h"
#include "widgets/tovik_gui.h"

#include "commands/create_space_command.h"
#include "commands/patch_fixtures_command.h"
#include "commands/set_fixture_instance_location_command.h"
#include "commands/tovik_undo_manager.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"

#include "output/live_output_manager.h"

#include "appengine/tovik_app_engine.h"

#include "model/controller.h"
#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/patch_record_container.h"
#include "model/programming/scene.h"
#include "model/universe.h"
#include "model/universe_address.h"

#include "archive/const_object_ptr.h"
#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_iterator.h"
#include "archive/object_ptr.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

namespace DaliSceneRoadTesting {

using namespace EndToEnd;

// The shipped "Dimmable Ballast": one DALI short address.
FixtureModelKey dimmableBallastType()
{
    return FixtureModelKey(1024, 1, 0);
}

// The DALI universe of the project's own controller.
std::uint32_t daliUniverse(int dbId)
{
    for (Archive::ObjectIterator<Universe> universes(dbId); universes.next();)
        if (universes.get()->address().type() == OutputDriverType::Dali &&
            universes.get()->controllerId() == 0)
            return universes.id();
    return Archive::INVALID_OBJECT;
}

// The ballasts patched to the universe from short address 0 on, in one "Patch Fixtures" step,
// each in its type's patch groups as the Patch tab patches a fixture dragged onto it.
bool patchBallasts(ProgramRoad& road, const std::vector<std::uint32_t>& ballasts,
                   std::uint32_t universe)
{
    PatchRecordContainer records;
    std::uint32_t address = 0;
    for (const std::uint32_t ballast : ballasts) {
        const auto fixture = Archive::ConstObjectPtr<Fixture>::find(ballast, road.dbId());
        if (!fixture)
            return false;
        const auto model =
            Archive::ConstObjectPtr<FixtureModel>::find(fixture->fixtureModelId(), road.dbId());
        if (!model)
            return false;
        for (const auto& [group, channels] : model->patchGroupFootprint()) {
            records.addFixturePatch(ballast, group, universe, std::uint16_t(address));
            address += channels;
        }
    }
    auto patch = std::make_unique<PatchFixturesCommand>(
        records, PatchRecordContainer(), road.engine(), PatchFixturesCommand::PatchedCallback());
    const bool pushed = road.undo().push(patch);
    settle();
    return pushed;
}

// The shown intensity card's level button for the fraction (1 full, 0.5 half, 0 off); null
// when the card or the button does not show.
ColourSwatchButton* levelButton(double fraction)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QWidget* widget : top->findChildren<QWidget*>()) {
            auto* card = dynamic_cast<IntensityEditorCardWidget*>(widget);
            if (!card || !card->isVisible())
                continue;
            const int level = int(fraction * 255);
            for (auto* button : card->levelColumn()->findChildren<ColourSwatchButton*>())
                if (button->data.toInt() == level)
                    return button;
        }
    return nullptr;
}

// A grey the plan shows for a ballast dimmed part way: lit, not full, without a hue.
bool isPartGrey(const QColor& colour)
{
    return colour.isValid() && colour.hsvSaturation() < 30 && colour.value() > 40 &&
           colour.value() < 235;
}

bool allPartGrey(const std::vector<QColor>& colours)
{
    return !colours.empty() && std::all_of(colours.begin(), colours.end(), isPartGrey);
}

// Whether the plan shows each ballast as bright as it was shown while editing (the scene's fade
// over).
bool asEdited(const std::vector<QColor>& shown, const std::vector<QColor>& edited)
{
    if (shown.size() != edited.size() || !allPartGrey(shown))
        return false;
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (std::abs(shown[i].value() - edited[i].value()) > 8)
            return false;
    return true;
}

const char* const daliSceneRoadSaltText =
    "a0a1a2a3a4a5a6a7a8a9aaabacadaeafb0b1b2b3b4b5b6b7b8b9babbbcbd";

// The levels the simulated controller was sent for its DALI line, by short address, in order
// ("dali-level <kind> <address> <level>").
class DaliLevelsHeard
{
public:
    explicit DaliLevelsHeard(ListeningController& controller) : m_controller(controller) {}

    const std::map<int, std::vector<int>>& levels()
    {
        for (const QByteArray& line : m_controller.takeLines()) {
            const QList<QByteArray> words = line.split(' ');
            if (words.size() == 4 && words[0] == "dali-level")
                m_levels[words[2].toInt()].push_back(words[3].toInt());
        }
        return m_levels;
    }
    // The last level each of the addresses was sent; -1 for none.
    std::vector<int> last(const std::vector<int>& addresses)
    {
        std::vector<int> found;
        for (const int address : addresses) {
            const auto it = levels().find(address);
            found.push_back(it == m_levels.end() || it->second.empty() ? -1 : it->second.back());
        }
        return found;
    }

    // Waits until the last levels the two ballasts were sent are the given ones.
    ::testing::AssertionResult hearsLast(const std::vector<int>& expected)
    {
        if (AppRun::waitUntil([&] { return last({0, 1}) == expected; }, 10000))
            return ::testing::AssertionSuccess();
        const std::vector<int> heard = last({0, 1});
        return ::testing::AssertionFailure() << "the line heard " << heard[0] << ", " << heard[1];
    }

private:
    ListeningController& m_controller;
    std::map<int, std::vector<int>> m_levels;
};

const QString kSerial = QStringLiteral("4721");

// The options of the project's controller, simulated with its DALI line of two ballasts.
QStringList simulatedControllerOptions(ProgramRoad& road)
{
    return {QStringLiteral("--version"),   QStringLiteral("2.0.3"),
            QStringLiteral("--rights"),    QStringLiteral("0"),
            QStringLiteral("--user"),      QStringLiteral("admin:secret:7"),
            QStringLiteral("--salt"),      QString::fromLatin1(daliSceneRoadSaltText),
            QStringLiteral("--project"),   Archive::Database::uuid(road.dbId()).toString(),
            QStringLiteral("--dali-line"), QStringLiteral("100:1:0"),
            QStringLiteral("--dali-gear"), QStringLiteral("2")};
}

// The project's controller given the simulated one's serial, reached on 127.0.0.1 and logged
// into; live output is then available.
void reachSimulatedController(ProgramRoad& road, ListeningController& simulated,
                              LiveOutputManager*& live)
{
    const quint16 port = simulated.port();
    ASSERT_NE(port, 0) << "the simulated controller listens";
    {
        Archive::EditTransaction transaction(road.dbId());
        Archive::ObjectPtr<Controller>::edit(0, road.dbId())->setSerialNumber(0, kSerial);
        transaction.commit();
    }
    NodeController* nodes = engineNodeController(road.engine());
    ASSERT_NE(nodes, nullptr);
    nodes->setLoginSaltSource([] { return QByteArray::fromHex(daliSceneRoadSaltText); });
    nodes->setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(port)});
    const NodeKey key(7, kSerial);
    ASSERT_TRUE(AppRun::waitUntil([&] { return nodes->isConnected(key); }, 20000));
    ASSERT_EQ(nodes->login(key, QStringLiteral("admin"), QStringLiteral("secret")), 4);
    live = road.engine().liveOutputManager();
    ASSERT_TRUE(AppRun::waitUntil([&] { return live->availability() == 2; }, 20000));
}

// Lit at full on the plan: bright, without a hue.
bool isFull(const QColor& colour)
{
    return colour.isValid() && colour.hsvSaturation() < 30 && colour.value() >= 235;
}

struct DaliSceneRoad : ::testing::Test
{
    void SetUp() override { presetNewProjectFixtureTypes({dimmableBallastType()}); }
};

TEST_F(DaliSceneRoad, TheIntensityCardDimsTheBallastsAndTheSceneKeepsTheirLevel)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Ballasts.tsproj"));
    std::uint32_t sceneId = Archive::INVALID_OBJECT;
    std::vector<std::uint32_t> ballasts;
    std::vector<QColor> edited;
    auto run = std::make_unique<AppRun>(QStringList(), AppRun::EditsMarkModified);
    {
        ProgramRoad road(*run);
        std::uint32_t space = Archive::INVALID_OBJECT;
        ballasts = road.openSpaceWithFixtures(dimmableBallastType(), 2, space);
        ASSERT_EQ(ballasts.size(), 2u);
        const std::uint32_t universe = daliUniverse(road.dbId());
        ASSERT_NE(universe, Archive::INVALID_OBJECT) << "the new project has a DALI line";
        ASSERT_TRUE(patchBallasts(road, ballasts, universe));
        const auto shown = [&] { return road.planColours(ballasts); };

        sceneId = road.createScene(Scene::Static, space);
        ASSERT_NE(sceneId, Archive::INVALID_OBJECT);
        ASSERT_TRUE(AppRun::waitUntil([&] { return levelButton(0.5) != nullptr; }, 10000))
            << "no intensity card with a half level button in the scene editor";
        QTest::mouseClick(levelButton(0.5), Qt::LeftButton);
        ASSERT_TRUE(AppRun::waitUntil([&] { return allPartGrey(shown()); }, 10000))
            << "the plan does not show the ballasts at half level while editing";
        edited = shown();
        ASSERT_TRUE(road.commitEdit());

        // The project simulation plays the scene at the level it was given, once its fade is
        // over.
        road.playInProjectSimulation(sceneId);
        EXPECT_TRUE(AppRun::waitUntil([&] { return asEdited(shown(), edited); }, 10000))
            << "the scene does not play the ballasts at the level set in the editor";

        run->ui->savePath = path;
        ASSERT_TRUE(run->app->saveProject());
        ASSERT_TRUE(run->app->closeCurrentProject());
    }
    run.reset();

    run = std::make_unique<AppRun>(QStringList{path});
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(*run); }));
    ProgramRoad road(*run);
    endWalkthrough(road.engine());
    road.playInProjectSimulation(sceneId);
    const auto shown = [&] { return road.planColours(ballasts); };
    EXPECT_TRUE(AppRun::waitUntil([&] { return asEdited(shown(), edited); }, 10000))
        << "after reopening, the scene does not play the ballasts at their level";
    run->app->setProjectModified(false);
    run->app->closeCurrentProject();
}

TEST_F(DaliSceneRoad, AfterTheSceneEditorsPreviewTheBallastsGoBackToThePlayingScene)
{
    AppRun run(QStringList(), AppRun::EditsMarkModified);
    ProgramRoad road(run);
    std::uint32_t space = Archive::INVALID_OBJECT;
    const std::vector<std::uint32_t> ballasts =
        road.openSpaceWithFixtures(dimmableBallastType(), 2, space);
    ASSERT_EQ(ballasts.size(), 2u);
    const std::uint32_t universe = daliUniverse(road.dbId());
    ASSERT_NE(universe, Archive::INVALID_OBJECT) << "the new project has a DALI line";
    ASSERT_TRUE(patchBallasts(road, ballasts, universe));
    const auto shown = [&] { return road.planColours(ballasts); };

    const std::uint32_t playing = road.createScene(Scene::Static, space);
    ASSERT_NE(playing, Archive::INVALID_OBJECT);
    ASSERT_TRUE(AppRun::waitUntil([&] { return levelButton(1) != nullptr; }, 10000));
    QTest::mouseClick(levelButton(1), Qt::LeftButton);
    ASSERT_TRUE(road.commitEdit());

    // The project's controller, simulated with its DALI line of two ballasts, logged into.
    ListeningController simulated(kSerial, simulatedControllerOptions(road));
    LiveOutputManager* live = nullptr;
    ASSERT_NO_FATAL_FAILURE(reachSimulatedController(road, simulated, live));

    // The scene plays the ballasts at full, on the plan and on the line.
    DaliLevelsHeard heard(simulated);
    road.playInProjectSimulation(playing);
    live->liveOutputAction()->trigger();
    ASSERT_TRUE(live->liveOutputAction()->isChecked());
    ASSERT_TRUE(heard.hearsLast({254, 254}));
    const auto shownFull = [&] {
        const std::vector<QColor> now = shown();
        return !now.empty() && std::all_of(now.begin(), now.end(), isFull);
    };
    ASSERT_TRUE(AppRun::waitUntil(shownFull, 10000)) << "the plan does not show the scene";

    // The editor of a second scene shows them at half over it, then its edit is committed.
    ASSERT_NE(road.createScene(Scene::Static, space), Archive::INVALID_OBJECT);
    ASSERT_TRUE(AppRun::waitUntil([&] { return levelButton(0.5) != nullptr; }, 10000));
    QTest::mouseClick(levelButton(0.5), Qt::LeftButton);
    ASSERT_TRUE(AppRun::waitUntil(
        [&] {
            const std::vector<int> last = heard.last({0, 1});
            return last[0] > 0 && last[0] < 254 && last[1] == last[0];
        },
        10000))
        << "the editor's half level does not reach the line";
    ASSERT_TRUE(road.commitEdit());

    // The playing scene again: the plan shows it, and the ballasts are sent its level.
    EXPECT_TRUE(AppRun::waitUntil(shownFull, 10000)) << "the plan does not show the scene again";
    EXPECT_TRUE(heard.hearsLast({254, 254}));
    live->liveOutputAction()->trigger();
    run.app->setProjectModified(false);
    run.app->closeCurrentProject();
}

// A ballast moved into another space while a scene of its first space plays it: a second
// space is drawn beside the first, and the properties panel's Space field (the "Move Fixture"
// step it pushes) puts the first ballast there. The old space's scene lets go of it, so the
// plan shows it off, as the new space plays nothing, and the ballast on the DALI line goes
// off with it; the other ballast stays at the scene's full level on both.
TEST_F(DaliSceneRoad, ABallastMovedIntoAnotherSpaceLeavesTheOldSpacesScene)
{
    AppRun run(QStringList(), AppRun::EditsMarkModified);
    ProgramRoad road(run);
    std::uint32_t space = Archive::INVALID_OBJECT;
    const std::vector<std::uint32_t> ballasts =
        road.openSpaceWithFixtures(dimmableBallastType(), 2, space);
    ASSERT_EQ(ballasts.size(), 2u);
    TovikAppEngine& engine = road.engine();
    const std::uint32_t universe = daliUniverse(road.dbId());
    ASSERT_NE(universe, Archive::INVALID_OBJECT) << "the new project has a DALI line";
    ASSERT_TRUE(patchBallasts(road, ballasts, universe));
    const auto shown = [&] { return road.planColours(ballasts); };

    const std::uint32_t playing = road.createScene(Scene::Static, space);
    ASSERT_NE(playing, Archive::INVALID_OBJECT);
    ASSERT_TRUE(AppRun::waitUntil([&] { return levelButton(1) != nullptr; }, 10000));
    QTest::mouseClick(levelButton(1), Qt::LeftButton);
    ASSERT_TRUE(road.commitEdit());
    auto draw = std::make_unique<CreateSpaceCommand>(
        0, QPointF(9000, 3000), QPolygonF(QRectF(-2000, -1500, 4000, 3000)), engine);
    CreateSpaceCommand* drawn = draw.get();
    ASSERT_TRUE(road.undo().push(draw));
    settle();
    const std::uint32_t other = drawn->createdSpace();
    ASSERT_NE(other, Archive::INVALID_OBJECT);

    ListeningController simulated(kSerial, simulatedControllerOptions(road));
    LiveOutputManager* live = nullptr;
    ASSERT_NO_FATAL_FAILURE(reachSimulatedController(road, simulated, live));
    DaliLevelsHeard heard(simulated);
    road.playInProjectSimulation(playing);
    live->liveOutputAction()->trigger();
    ASSERT_TRUE(live->liveOutputAction()->isChecked());
    ASSERT_TRUE(heard.hearsLast({254, 254}));
    ASSERT_TRUE(AppRun::waitUntil(
        [&] {
            const std::vector<QColor> now = shown();
            return now.size() == 2 && isFull(now[0]) && isFull(now[1]);
        },
        10000))
        << "the plan does not show the scene";

    bitvector moved(4000);
    for (Archive::ObjectIterator<FixtureInstance> instances(road.dbId()); instances.next();)
        if (instances.get()->getFixtureId() == ballasts[0])
            moved.set(instances.id());
    ASSERT_EQ(moved.count(), 1u);
    auto move =
        std::make_unique<SetFixtureInstanceLocationCommand>(moved, other, QPointF(), engine);
    ASSERT_TRUE(road.undo().push(move));
    settle();
    for (Archive::ObjectIterator<FixtureInstance> instances(road.dbId()); instances.next();)
        if (instances.get()->getFixtureId() == ballasts[0])
            ASSERT_EQ(instances.get()->getSpaceId(), other);

    EXPECT_TRUE(AppRun::waitUntil(
        [&] {
            const std::vector<QColor> now = shown();
            return now.size() == 2 && now[0].isValid() && now[0].value() < 40 && isFull(now[1]);
        },
        10000))
        << "the plan shows the moved ballast at " << shown()[0].value();
    EXPECT_TRUE(heard.hearsLast({0, 254}));
    live->liveOutputAction()->trigger();
    run.app->setProjectModified(false);
    run.app->closeCurrentProject();
}

} // namespace DaliSceneRoadTesting
