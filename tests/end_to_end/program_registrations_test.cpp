// What the program's own composition plugs in, checked where a user meets it: the fixture
// menu's "Change space" lists the spaces that can hold the fixture and moves it in one undo
// step; the RDM device list and discovery talk through the engine's node controller.
#include "program_road.h"

#include "widgets/engine_context_menu_host.h"
#include "widgets/tovik_gui.h"
#include "widgets/util/object_context_menus.h"

#include "commands/tovik_undo_manager.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"
#include "network/node_rdm_universe_comms.h"
#include "network/rdm_device_discovery.h"

#include "appengine/cloud_facade_access.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_selection_manager.h"

#include "model/cloud_connection.h"
#include "model/object_display_names.h"
#include "model/programming/scene.h"
#include "model/fixture_instance.h"
#include "property_models/controller_property_model.h"
#include "property_models/property_model_engine_services.h"

#include "archive/object_iterator.h"

#include "zelkor_core/logging.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QUndoStack>

#include <mutex>
#include <string>

#include <gtest/gtest.h>

namespace {

using namespace EndToEnd;

// The instance of the fixture, or INVALID_OBJECT.
Archive::ObjectId instanceOf(std::uint32_t fixtureId, int dbId)
{
    for (Archive::ObjectIterator<FixtureInstance> instances(dbId); instances.next();)
        if (instances.get()->getFixtureId() == fixtureId)
            return instances.id();
    return Archive::INVALID_OBJECT;
}

std::uint32_t spaceOf(Archive::ObjectId instanceId, int dbId)
{
    const auto instance = Archive::ConstObjectPtr<FixtureInstance>::find(instanceId, dbId);
    return instance ? instance->getSpaceId() : Archive::INVALID_OBJECT;
}

TEST(ProgramRegistrations, ChangeSpaceListsTheSpacesAndMovesTheFixtureInOneStep)
{
    AppRun run({}, AppRun::EditsMarkModified);
    ASSERT_TRUE(openNewProject(run));
    ProgramRoad road(run);
    const std::uint32_t space = road.createSpace();
    const std::vector<std::uint32_t> fixtures = road.placeFixtures(space, rgbType(), 1);
    ASSERT_EQ(fixtures.size(), 1u);
    const Archive::ObjectId instance = instanceOf(fixtures.front(), road.dbId());
    ASSERT_EQ(spaceOf(instance, road.dbId()), space);
    engineSelectionManager(road.engine())->selectFixtureInstance(instance, 5);
    settle();

    EngineContextMenuHost host(road.engine());
    const QAbstractItemModel* spaces = host.fixtureSpaceModel();
    ASSERT_NE(spaces, nullptr) << "the fixture menu has no space list";
    // The project's root space holds the fixture too: it is listed beside the space it stands in.
    std::map<QString, std::uint32_t> listed;
    for (int row = 0; row < spaces->rowCount(); ++row) {
        const QModelIndex index = spaces->index(row, 0);
        listed[index.data().toString()] = index.data(Qt::UserRole + 1).toUInt();
    }
    ASSERT_GE(listed.size(), 2u);
    QString target;
    for (const auto& [name, id] : listed)
        if (id != space)
            target = name;
    ASSERT_FALSE(target.isEmpty());

    // The user opens the menu, goes to "Change space" and clicks the other space.
    QStringList entries;
    QTimer::singleShot(200, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions()) {
            if (!action->menu() || action->text() != QStringLiteral("Change space"))
                continue;
            for (QAction* entry : action->menu()->actions()) {
                entries << entry->text();
                if (entry->text() == target)
                    entry->trigger();
            }
        }
        menu->close();
    });
    QUndoStack& stack = road.undo().projectStack();
    const int steps = stack.count();
    showFixtureContextMenu(host, QPoint(100, 100), false, fixtures.front(), instance);
    settle();
    EXPECT_TRUE(entries.contains(target)) << entries.join(", ").toStdString();
    EXPECT_EQ(spaceOf(instance, road.dbId()), listed[target]);
    EXPECT_EQ(stack.count(), steps + 1);
    stack.undo();
    settle();
    EXPECT_EQ(spaceOf(instance, road.dbId()), space);
}

// The engine's log lines of the space engine, from whichever thread logs them.
class SpaceLogLines
{
public:
    SpaceLogLines() { addLogSink(&SpaceLogLines::sink, this); }
    ~SpaceLogLines() { removeLogSink(&SpaceLogLines::sink, this); }
    std::vector<std::string> lines() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }

private:
    static void sink(unsigned int category, long, const char* text, void* context)
    {
        // Category 5 ("Playback"), level 2.
        if (category != 130 + 8 * 5 + 2)
            return;
        auto* self = static_cast<SpaceLogLines*>(context);
        std::lock_guard<std::mutex> lock(self->m_mutex);
        self->m_lines.emplace_back(text);
    }
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

TEST(ProgramRegistrations, TheEnginesLogNamesTheSceneAndTheSpaceItStarts)
{
    AppRun run({}, AppRun::EditsMarkModified);
    ASSERT_TRUE(openNewProject(run));
    ProgramRoad road(run);
    const std::uint32_t space = road.createSpace();
    ASSERT_EQ(road.placeFixtures(space, rgbType(), 1).size(), 1u);
    const std::uint32_t scene = road.createScene(Scene::Static, space);
    ASSERT_NE(scene, Archive::INVALID_OBJECT);
    const std::string expected = ("Started " + sceneDisplayName(scene) + " in " +
                                  spaceDisplayName(space) + "\n")
                                     .toStdString();
    SpaceLogLines log;
    road.playInProjectSimulation(scene);
    const bool logged = AppRun::waitUntil([&] {
        const std::vector<std::string> lines = log.lines();
        return std::find(lines.begin(), lines.end(), expected) != lines.end();
    });
    std::string seen;
    for (const std::string& line : log.lines())
        seen += line;
    EXPECT_TRUE(logged) << "expected " << expected << "seen: " << seen;
}

TEST(ProgramRegistrations, RdmCommunicationGoesThroughTheEnginesNodeController)
{
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(run.app->newProject());
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(run); }));
    ProgramRoad road(run);
    NodeController* nodes = engineNodeController(road.engine());
    ASSERT_NE(nodes, nullptr);

    // What the RDM device list makes for its universe.
    const std::shared_ptr<RdmUniverseCommsInterface> comms =
        RdmUniverseCommsInterface::create(*nodes);
    ASSERT_NE(std::dynamic_pointer_cast<NodeRdmUniverseComms>(comms), nullptr);
    comms->universeKey.kind = 1;
    RdmDeviceDiscovery discovery;
    discovery.setCommsInterface(comms);
    EXPECT_EQ(discovery.status(), RdmDeviceDiscovery::NoController);
    comms->setNode(7, QStringLiteral("31337"));
    EXPECT_EQ(discovery.status(), RdmDeviceDiscovery::Offline);
    EXPECT_EQ(comms->personalityDescription(Rdm::DeviceVariant(), 3), QStringLiteral("3"));
    // Anything else than the node controller gets the inert object.
    QObject other;
    EXPECT_EQ(
        std::dynamic_pointer_cast<NodeRdmUniverseComms>(RdmUniverseCommsInterface::create(other)),
        nullptr);
}

} // namespace

// The remote-site facade is part of the program: a new project has its (empty) connection, the
// main menu offers "Configure remote site..." right after "Configure Simple Ethernet API...",
// with its not-configured icon from the theme, and the controller panel shows the same action.
TEST(ProgramRegistrations, TheRemoteSiteFacadeHoldsTheConnectionAndItsActionIsInTheMenu)
{
    AppRun run({}, AppRun::EditsMarkModified);
    ASSERT_TRUE(openNewProject(run));
    ProgramRoad road(run);

    CloudFacadeAccess* cloud = CloudFacadeAccess::of(road.engine());
    ASSERT_NE(cloud, nullptr) << "the program has no remote-site facade";
    ASSERT_NE(cloud->connection(), nullptr);
    EXPECT_TRUE(cloud->connection()->siteId().isEmpty());
    EXPECT_FALSE(cloud->hasProjectSite());
    QAction* configure = cloud->configureAction();
    ASSERT_NE(configure, nullptr);
    EXPECT_EQ(configure->text(), QStringLiteral("Configure remote site..."));
    EXPECT_TRUE(configure->isVisible());
    EXPECT_TRUE(configure->isEnabled());
    EXPECT_FALSE(configure->icon().isNull());

    auto* menu = run.app->mainWindow()->findChild<QMenu*>(QStringLiteral("mainMenu"));
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    int ethernet = -1;
    for (int at = 0; at < actions.size(); ++at)
        if (actions[at]->text() == QStringLiteral("Configure Simple Ethernet API..."))
            ethernet = at;
    ASSERT_GE(ethernet, 0);
    ASSERT_LT(ethernet + 1, actions.size());
    EXPECT_EQ(actions[ethernet + 1], configure);

    ControllerPropertyModel* panel = engineControllerPropertyModel(road.engine());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->action(ControllerPropertyModel::ConfigureRemoteSite), configure);
}
