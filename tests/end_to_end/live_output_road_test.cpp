// Live output in the program as main builds it, against a simulated controller in a network
// namespace of its own: a new project with the built-in Generic Dimmer and Generic RGB, a
// Generic RGB dragged from the library onto DMX 2 channel 20 on the Patch tab and then placed in
// the space, further dimmers, an RGB and a 16-bit type patched on DMX 1 and DMX 2 at channels 1,
// 2, 20, 30, 511 and 512, a static scene that sets each of them to its own level (the dragged RGB
// only to full intensity), played in the project simulation with "Live Output" on. The frames
// the controller receives, read here from the frame's layout (bytes 66-67 the universe number,
// 68-579 channels 1 to 512), carry exactly those levels at the patched channels and 0 elsewhere.
// Then the project is saved with records an old file may hold (a start channel past the
// universe, a record running past channel 512, one over another fixture's channel) and opened
// again: one log line says they are left out, and the frames carry what they carried before.
#include "program_road.h"

#include "protocols/network_namespace.h"
#include "protocols/network_scope_guard.h"

#include "support/mouse_move.h"
#include "support/new_project_fixture_types.h"

#include "zelkor_core/print_capture.h"

#include "patch/patch_engine_services.h"
#include "patch/patch_model.h"
#include "patch/patch_view.h"

#include "plan/fixture_painter.h"
#include "plan/plan_editor_engine_services.h"
#include "plan/plan_engine_services.h"
#include "plan/tovik_plan_scene.h"
#include "plan/tovik_plan_space_item.h"

#include "widgets/tovik_gui.h"
#include "widgets/tovik_plan_view.h"
#include "widgets/tovik_tab_widget.h"
#include "widgets/util/timed_drag.h"

#include "commands/patch_fixtures_command.h"
#include "commands/tovik_undo_manager.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"

#include "output/live_output_manager.h"

#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"

#include "fixture_library/fixture_library.h"
#include "operations/fixture_model_operations.h"
#include "operations/fixture_objects.h"

#include "model/controller.h"
#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/patch_record_container.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/universe.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"
#include "archive/object_ptr.h"

#include <QAction>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace EndToEnd;

const char* const roadSaltText = "303132333435363738393a3b3c3d3e3f404142434445464748494a4b4c4d";

// A custom type of one 16-bit intensity parameter (two channels, coarse first).
FixtureModelKey wideType()
{
    return FixtureModelKey(5, 31, 1);
}

// An unplaced fixture of the type, added to the library and the project.
std::uint32_t addWideFixture(TovikAppEngine& engine, int dbId)
{
    FixtureModel type;
    type.spec().key = wideType();
    type.spec().name = QStringLiteral("Wide");
    FixtureModelElement element;
    element.patchPoints = {PatchPointData(0, 2)};
    Parameter intensity;
    intensity.type = Parameter::Htp16Bit;
    intensity.patchOffset = 0;
    intensity.highlightValue = 0xFFFF;
    intensity.ranges.push_back(ParamRange(0, 0xFFFF, QString(), ParamRange::Proportional));
    element.parameters[0] = intensity;
    type.setElements({element});
    engine.fixtureLibrary().addModel(type, FixtureLibraryTypes::Custom, QString());
    Archive::EditTransaction transaction(dbId);
    const std::uint32_t modelId = PendaxOperations::addFixtureModel(engine.fixtureLibrary(), type);
    const std::uint32_t fixtureId = PendaxOperations::createFixture(modelId)->id;
    transaction.commit();
    return fixtureId;
}

// The universe number and channels 1 to 512 of a LIVE_OUTPUT message of a DMX universe: the
// 12-byte header and the project's UUID, then the frame (kind, mask, universe, channels).
struct RoadFrame
{
    int universe = -1;
    QByteArray channels;
};

RoadFrame readRoadFrame(const QByteArray& message)
{
    RoadFrame read;
    if (message.size() != 615)
        return read;
    const QByteArray frame = message.mid(28);
    if (frame.mid(0, 2) != QByteArray::fromHex("0001") ||
        frame.mid(2, 64) != QByteArray(64, char(0xFF)))
        return read;
    read.universe = (std::uint8_t(frame[66]) << 8) | std::uint8_t(frame[67]);
    read.channels = frame.mid(68, 512);
    return read;
}

// An unplaced fixture placed in the space with the fixture painter, by one click in its upper
// quarter, the given fraction across.
void placeUnplaced(AppRun& run, std::uint32_t spaceId, std::uint32_t fixtureId, double across)
{
    TovikAppEngine& engine = *run.app->engine();
    FixturePainter* painter = engineFixturePainter(engine);
    TovikPlanView* view = run.app->mainWindow()->planView();
    TovikPlanScene* scene = enginePlanScene(engine);
    painter->startFromPatch(fixtureId);
    settle();
    QWidget* viewport = view->viewport();
    const QRectF area = scene->spaceItem(spaceId)->sceneBoundingRect();
    const QPoint at = view->mapFromScene(
        QPointF(area.left() + area.width() * across, area.top() + area.height() / 4));
    moveMouse(viewport, at + QPoint(-6, 0));
    moveMouse(viewport, at);
    QCoreApplication::processEvents();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    settle(20);
    painter->commit();
    painter->finish();
    settle();
}

// The fixtures placed in the space that are not among the known ones.
std::vector<std::uint32_t> newOnes(const std::vector<std::uint32_t>& all,
                                   std::vector<std::uint32_t>& known)
{
    std::vector<std::uint32_t> added;
    for (const std::uint32_t id : all)
        if (std::find(known.begin(), known.end(), id) == known.end())
            added.push_back(id);
    known.insert(known.end(), added.begin(), added.end());
    return added;
}

// The simulated controller running the project, in the second namespace; after the login
// "Live Output" is on and the last frame of each DMX port is kept.
class LiveController
{
public:
    LiveController(NamespacePair& network, const QUuid& project)
        : m_process(network.startInSecond(
              QStringLiteral(SIMULATED_CONTROLLER_PROGRAM),
              {QStringLiteral("--serial"), QStringLiteral("4713"), QStringLiteral("--version"),
               QStringLiteral("2.0.3"), QStringLiteral("--subnet"), QStringLiteral("24"),
               QStringLiteral("--rights"), QStringLiteral("0"), QStringLiteral("--user"),
               QStringLiteral("admin:secret:7"), QStringLiteral("--salt"),
               QString::fromLatin1(roadSaltText), QStringLiteral("--project"), project.toString(),
               QStringLiteral("--print-frames")}))
    {
    }
    ~LiveController()
    {
        m_process->terminate();
        if (!m_process->waitForFinished(10000))
            m_process->kill();
    }

    bool started() { return m_process->waitForReadyRead(20000); }

    // Logs the program in until live output and highlighting are offered; false with what was
    // heard.
    bool logIn(TovikAppEngine& engine, std::string& heard)
    {
        NodeController* nodes = engineNodeController(engine);
        LiveOutputManager* live = engine.liveOutputManager();
        if (!nodes || !live)
            return false;
        nodes->setLoginSaltSource([] { return QByteArray::fromHex(roadSaltText); });
        const NodeKey key(7, QStringLiteral("4713"));
        const bool ready =
            AppRun::waitUntil([&] { return hear(), nodes->isConnected(key); }, 30000) &&
            nodes->login(key, QStringLiteral("admin"), QStringLiteral("secret")) == 4 &&
            AppRun::waitUntil([&] { return hear(), live->availability() == 2; }, 20000);
        heard = m_heard.join(' ').toStdString();
        m_last.clear();
        return ready;
    }

    // Logs the program in and switches live output on; false with what was heard.
    bool goLive(TovikAppEngine& engine, std::string& heard)
    {
        if (!logIn(engine, heard))
            return false;
        LiveOutputManager* live = engine.liveOutputManager();
        live->liveOutputAction()->trigger();
        return live->liveOutputAction()->isChecked();
    }

    // Whether the port's last frame comes to carry the channels.
    bool carries(int port, const QByteArray& channels)
    {
        return AppRun::waitUntil(
            [&] { return hear(), m_last.count(port) && m_last[port] == channels; }, 20000);
    }
    QByteArray last(int port) const
    {
        const auto it = m_last.find(port);
        return it == m_last.end() ? QByteArray("nothing") : it->second.toHex();
    }

private:
    void hear()
    {
        while (m_process->canReadLine()) {
            const QByteArray line = m_process->readLine().trimmed();
            if (!line.startsWith("frame ")) {
                m_heard.push_back(line);
                continue;
            }
            const RoadFrame frame = readRoadFrame(QByteArray::fromHex(line.mid(6)));
            if (frame.universe >= 0)
                m_last[frame.universe] = frame.channels;
        }
    }

    std::unique_ptr<QProcess> m_process;
    QList<QByteArray> m_heard;
    std::map<int, QByteArray> m_last;
};

// The log lines that contain the text.
std::size_t printedLines(const std::string& text)
{
    std::size_t lines = 0;
    for (const std::string& line : PrintCapture::texts())
        lines += line.find(text) != std::string::npos;
    return lines;
}

// A patched fixture dragged from its patch cell and dropped on the plan, as a user places it:
// the drop selects it, and Highlight then lights its channels with their highlight values and
// nothing else of the universe, as a click on it would.
TEST(LiveOutputRoad, HighlightAfterADropOnThePlanLightsTheDroppedFixture)
{
    NamespacePair network;
    if (!network.isReady())
        GTEST_SKIP() << network.reason().toStdString();
    const WholeNetworkScope scope;
    presetNewProjectFixtureTypes({rgbType(), dimmerType()});
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(run.app->newProject());
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(run); }));
    ProgramRoad road(run);
    TovikAppEngine& engine = road.engine();
    endWalkthrough(engine);
    const int dbId = road.dbId();
    std::uint32_t dmx1 = Archive::INVALID_OBJECT;
    for (Archive::ObjectIterator<Universe> universes(dbId); universes.next();)
        if (universes.get()->address().type() == OutputDriverType::Dmx &&
            universes.get()->address().value() == 0)
            dmx1 = universes.id();
    ASSERT_NE(dmx1, Archive::INVALID_OBJECT);
    const std::uint32_t space = road.createSpace();
    ASSERT_NE(space, Archive::INVALID_OBJECT);
    {
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectPtr<Controller>::edit(0, dbId)->setSerialNumber(0, QStringLiteral("4713"));
        transaction.commit();
    }

    // A dimmer and an RGB patched from the library, not yet on the plan.
    PatchView* view = patchViewOf(*run.app->mainWindow());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(showUniverseOnPatchTab(run, *view, dmx1));
    ASSERT_NE(dropLibraryCard(engine, *view, dimmerType(), 2), Archive::INVALID_OBJECT);
    const std::uint32_t rgb = dropLibraryCard(engine, *view, rgbType(), 9);
    ASSERT_NE(rgb, Archive::INVALID_OBJECT);
    // The library card's painter ends as a user's Escape ends it.
    FixturePainter* painter = engineFixturePainter(engine);
    if (painter->policy())
        painter->finish();
    settle();

    // The RGB's cell pressed, dragged out and dropped on the plan.
    TovikPlanView* plan = run.app->mainWindow()->planView();
    const QRectF area = enginePlanScene(engine)->spaceItem(space)->sceneBoundingRect();
    const QPoint onPlan = plan->mapFromScene(area.center());
    bool dropped = false;
    view->setDragRunner([&](QDrag& drag) {
        const QMimeData* data = drag.mimeData();
        settle(200);
        QWidget* target = plan->viewport();
        QDragEnterEvent enter(onPlan, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QDragMoveEvent move(onPlan, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &move);
        QDropEvent drop(onPlan, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        dropped = drop.isAccepted();
        return dropped ? Qt::CopyAction : Qt::IgnoreAction;
    });
    const QPoint cell = view->rectForChannel(9).center();
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QMouseEvent pull(QEvent::MouseMove, cell + QPoint(QApplication::startDragDistance() + 4, 0),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &pull);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    ASSERT_TRUE(dropped) << "the plan takes the fixture";
    ASSERT_TRUE(AppRun::waitUntil(
        [&] {
            for (Archive::ObjectIterator<FixtureInstance> instances(dbId); instances.next();)
                if (instances.get()->getFixtureId() == rgb)
                    return true;
            return false;
        },
        10000))
        << "the fixture is placed";
    settle();
    TovikSelectionManager* selection = engineSelectionManager(engine);
    EXPECT_TRUE(selection->isSelected(2, rgb)) << "the drop selects the fixture";

    // Its row shows selected, and the highlight frame carries its highlight values.
    QByteArray expected(512, 0);
    bool rowSelected = false;
    for (const PatchModel::Entry& entry : enginePatchModel(engine)->entries()) {
        if (entry.fixtureId != rgb)
            continue;
        rowSelected = view->isSelected(entry.index);
        for (std::size_t i = 0; i < entry.highlightValues.size(); ++i)
            expected[int(entry.address + i)] = char(entry.highlightValues[i]);
    }
    EXPECT_TRUE(rowSelected) << "the patch view shows the dropped fixture selected";
    ASSERT_NE(expected, QByteArray(512, 0)) << "an RGB lights when highlighted";

    auto controller = std::make_unique<LiveController>(network, Archive::Database::uuid(dbId));
    ASSERT_TRUE(controller->started());
    std::string heard;
    ASSERT_TRUE(controller->logIn(engine, heard)) << heard;
    QAction* highlight = engine.liveOutputManager()->highlightAction();
    highlight->trigger();
    ASSERT_TRUE(highlight->isChecked());
    EXPECT_TRUE(controller->carries(0, expected))
        << "DMX 1 carries " << controller->last(0).toStdString();
    highlight->trigger();
}

TEST(LiveOutputRoad, PlayedLevelsReachTheirFrameBytesAndBadPatchSendsNothingElsewhere)
{
    NamespacePair network;
    if (!network.isReady())
        GTEST_SKIP() << network.reason().toStdString();
    const WholeNetworkScope scope;
    presetNewProjectFixtureTypes({rgbType(), dimmerType()});
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Live road.tsproj"));
    std::map<int, QByteArray> expected = {{0, QByteArray(512, 0)}, {1, QByteArray(512, 0)}};
    Archive::ObjectId sceneId = Archive::INVALID_OBJECT;
    QUuid project;
    {
        AppRun run({}, AppRun::EditsMarkModified);
        ASSERT_TRUE(run.waitForLaunch());
        ASSERT_TRUE(run.app->newProject());
        ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(run); }));
        ProgramRoad road(run);
        TovikAppEngine& engine = road.engine();
        endWalkthrough(engine);
        const int dbId = road.dbId();
        project = Archive::Database::uuid(dbId);
        // The new project's DMX 1 and DMX 2 (ports 0 and 1).
        std::map<int, std::uint32_t> ports;
        for (Archive::ObjectIterator<Universe> universes(dbId); universes.next();)
            if (universes.get()->address().type() == OutputDriverType::Dmx)
                ports[int(universes.get()->address().value())] = universes.id();
        ASSERT_EQ(ports.size(), 2u);

        const std::uint32_t space = road.createSpace();
        ASSERT_NE(space, Archive::INVALID_OBJECT);
        std::vector<std::uint32_t> known;
        const auto dimmers = newOnes(road.placeFixtures(space, dimmerType(), 8), known);
        ASSERT_EQ(dimmers.size(), 8u);
        const auto rgbs = newOnes(road.placeFixtures(space, rgbType(), 1), known);
        ASSERT_EQ(rgbs.size(), 1u);
        const std::vector<std::uint32_t> wides = {addWideFixture(engine, dbId)};
        placeUnplaced(run, space, wides[0], 0.25);

        // The Generic RGB's card dropped on DMX 2 channel 20, then placed in the space.
        PatchView* view = patchViewOf(*run.app->mainWindow());
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(showUniverseOnPatchTab(run, *view, ports[1]));
        const std::uint32_t dragged = dropLibraryCard(engine, *view, rgbType(), 19);
        ASSERT_NE(dragged, Archive::INVALID_OBJECT);
        placeUnplaced(run, space, dragged, 0.75);

        // Start channel (0-based) per fixture and the scene's levels, function by function;
        // the last two dimmers are played but not patched yet.
        struct Row
        {
            int port;
            std::uint16_t start;
            std::uint32_t fixture;
            std::vector<std::uint16_t> levels;
            // The bytes the channels from the start carry.
            std::vector<std::uint8_t> bytes;
        };
        const std::vector<Row> rows = {
            {0, 0, dimmers[0], {101}, {101}},
            {0, 1, dimmers[1], {102}, {102}},
            {0, 19, rgbs[0], {255, 11, 22, 33}, {11, 22, 33}},
            {0, 29, dimmers[2], {130}, {130}},
            {0, 510, dimmers[3], {211}, {211}},
            {0, 511, dimmers[4], {212}, {212}},
            {1, 0, dimmers[5], {77}, {77}},
            {1, 19, dragged, {255}, {255, 255, 255}},
            {1, 510, wides[0], {0x1234}, {0x12, 0x34}},
            {-1, 0, dimmers[6], {55}, {}},
            {-1, 0, dimmers[7], {66}, {}},
        };
        {
            PatchRecordContainer records;
            for (const Row& row : rows)
                if (row.fixture != dragged && row.port >= 0)
                    records.addFixturePatch(row.fixture, 0, ports[row.port], row.start);
            auto patch = std::make_unique<PatchFixturesCommand>(
                records, PatchRecordContainer(), engine, PatchFixturesCommand::PatchedCallback());
            ASSERT_TRUE(road.undo().push(patch));
            settle();
        }
        std::map<std::uint32_t, std::uint32_t> elementOf;
        {
            Archive::EditTransaction transaction(dbId);
            Look look;
            look.setFadeTime(0);
            std::map<std::uint32_t, const Row*> byElement;
            for (const Row& row : rows) {
                const auto fixture = Archive::ConstObjectPtr<Fixture>::find(row.fixture, dbId);
                ASSERT_TRUE(fixture && fixture->elementIds().size() == 1u);
                elementOf[row.fixture] = fixture->elementIds().front();
                byElement[fixture->elementIds().front()] = &row;
                for (std::size_t i = 0; i < row.bytes.size(); ++i)
                    expected[row.port][int(row.start + i)] = char(row.bytes[i]);
            }
            for (const auto& [element, row] : byElement)
                for (std::size_t function = 0; function < row->levels.size(); ++function)
                    look.appendLkel(Lkel::makeLevel(std::uint16_t(element), std::uint8_t(function),
                                                    row->levels[function], 0));
            look.normalise();
            auto content = Archive::ObjectPtr<StaticScene>::create();
            content->setLook(look);
            Archive::ObjectId contentId = Archive::INVALID_OBJECT;
            Archive::addObject(getArrayIdForType<StaticScene>(), contentId, content, dbId);
            auto scene = Archive::ObjectPtr<Scene>::create();
            scene->setType(Scene::Static);
            scene->setLocation(SpaceLocation(space, QPointF(0, 1000)));
            scene->setUserName(QStringLiteral("Levels"));
            scene->setContent(contentId);
            Archive::addObject(getArrayIdForType<Scene>(), sceneId, scene, dbId);
            Archive::ObjectPtr<Controller>::edit(0, dbId)->setSerialNumber(0,
                                                                           QStringLiteral("4713"));
            transaction.commit();
        }
        ASSERT_TRUE(waitForBuilds());
        road.playInProjectSimulation(sceneId);

        // The controller's process lives with this application object, whose event loop
        // reads it.
        auto controller = std::make_unique<LiveController>(network, project);
        ASSERT_TRUE(controller->started());
        std::string heard;
        ASSERT_TRUE(controller->goLive(engine, heard)) << heard;
        for (const auto& [port, bytes] : expected)
            EXPECT_TRUE(controller->carries(port, bytes))
                << "DMX " << port + 1 << " carries " << controller->last(port).toStdString();
        engine.liveOutputManager()->liveOutputAction()->trigger();

        // What an old file may hold on DMX 2: a start channel past the universe, a record
        // that runs past channel 512 and one over the first dimmer's channel.
        {
            Archive::EditTransaction transaction(dbId);
            auto universe = Archive::ObjectPtr<Universe>::edit(ports[1], dbId);
            universe->addPatchRecord(PatchRecord(elementOf[dimmers[6]], 0, 600, 1));
            universe->addPatchRecord(PatchRecord(elementOf[wides[0]], 0, 511, 2));
            universe->addPatchRecord(PatchRecord(elementOf[dimmers[7]], 0, 0, 1));
            transaction.commit();
        }
        settle();
        run.ui->savePath = path;
        ASSERT_TRUE(run.app->saveProject());
        ASSERT_TRUE(run.app->closeCurrentProject());
    }

    // Opened again, the bad records are left out with one log line and send nothing: each port
    // carries what it did.
    PrintCapture capture;
    AppRun reopened({path});
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(reopened); }));
    ProgramRoad road(reopened);
    endWalkthrough(road.engine());
    ASSERT_TRUE(waitForBuilds());
    road.playInProjectSimulation(sceneId);
    auto controller = std::make_unique<LiveController>(network, project);
    ASSERT_TRUE(controller->started());
    std::string heard;
    ASSERT_TRUE(controller->goLive(road.engine(), heard)) << heard;
    for (const auto& [port, bytes] : expected)
        EXPECT_TRUE(controller->carries(port, bytes))
            << "DMX " << port + 1 << " carries " << controller->last(port).toStdString();
    road.engine().liveOutputManager()->liveOutputAction()->trigger();
    EXPECT_EQ(printedLines("Patch repair: 3 patch records"), 1u);
    ASSERT_TRUE(reopened.app->closeCurrentProject());
}

} // namespace
