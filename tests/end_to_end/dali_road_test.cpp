// DALI in the program as main builds it, tried as a new user would: a new project, and on the
// Network tab a MUV D4 (a DALI remote device of four lines) added from the devices page of the
// add panel. The Patch tab's universe list has its four DALI universes with their interfaces'
// numbers, as has the number column of the universe model under it. Until a controller can be
// reached, selecting an interface offers nothing and starts nothing; then a simulated controller
// carrying the four lines, in a network namespace of its own, is found and logged into, and
// while nobody selects an interface it is sent no DALI message.
#include "program_road.h"

#include "protocols/network_namespace.h"
#include "protocols/network_scope_guard.h"

#include "protocols/device_types.h"

#include "patch/patch_universe_list_view.h"

#include "widgets/painter_widget.h"
#include "widgets/selection_context_widget.h"
#include "widgets/tovik_gui.h"
#include "widgets/tovik_tab_widget.h"

#include "zelkor_widgets/popover_widget.h"
#include "zelkor_widgets/popover_widget_action.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"

#include "appengine/dali_controller.h"
#include "appengine/dali_controller_service.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"

#include "model/controller.h"
#include "model/dali_interface.h"
#include "model/universe.h"
#include "output/universe_model.h"

#include "archive/const_object_ptr.h"
#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_iterator.h"
#include "archive/object_ptr.h"

#include <QAbstractItemView>
#include <QAction>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace DaliRoadTesting {

using namespace EndToEnd;

const char* const daliRoadSaltText = "303132333435363738393a3b3c3d3e3f404142434445464748494a4b4c4d";

// The number of each DALI interface of the project, by interface id.
std::map<Archive::ObjectId, std::uint32_t> interfaceNumbers(int dbId)
{
    std::map<Archive::ObjectId, std::uint32_t> numbers;
    for (Archive::ObjectIterator<DaliInterface> interfaces(dbId); interfaces.next();)
        numbers[interfaces.id()] = interfaces.get()->number();
    return numbers;
}

// The tab of the window's selection context shown.
bool showTab(TovikGui& window, SelectionContextWidget::Tab tab)
{
    auto* tabs = window.findChild<TovikTabWidget*>(QStringLiteral("selectionContextTabWidget"));
    QWidget* page = tabs ? tabs->widget(tab) : nullptr;
    if (!page)
        return false;
    tabs->setCurrentWidget(page);
    settle();
    return true;
}

// On the Network tab, the MUV D4 tile of the devices page in the add panel, clicked; empty, or
// what was missing.
std::string addMuvD4(TovikGui& window)
{
    if (!showTab(window, SelectionContextWidget::NetworkTab))
        return "no Network tab";
    // Opened from the window's add button, as its click opens it.
    window.addPopoverAction()->showPopoverFrom(&window);
    PainterWidget* panel = window.painterPanel();
    if (!panel || !AppRun::waitUntil([&] { return panel->isVisible(); }, 10000))
        return "the add panel does not open";
    if (!panel->devicesAction()->isVisible())
        return "no devices page in the add panel";
    panel->devicesAction()->trigger();
    settle();
    auto* library = panel->findChild<QWidget*>(QStringLiteral("remoteDeviceLibraryWidget"));
    auto* tiles = library ? library->findChild<QAbstractItemView*>() : nullptr;
    if (!tiles || !tiles->isVisible())
        return "no device library shown";
    const QModelIndex muvD4 = tiles->model()->index(0, 0);
    if (muvD4.data().toString() != deviceTypeName(115, 0))
        return "the first tile is " + muvD4.data().toString().toStdString();
    QTest::mouseClick(tiles->viewport(), Qt::LeftButton, Qt::NoModifier,
                      tiles->visualRect(muvD4).center());
    PopoverWidget::closeAllPopovers();
    settle();
    return std::string();
}

// The Patch tab shown; its universe list.
PatchUniverseListView* showPatchTab(TovikGui& window)
{
    if (!showTab(window, SelectionContextWidget::PatchTab))
        return nullptr;
    for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>())
        if (auto* list = dynamic_cast<PatchUniverseListView*>(view))
            return list;
    return nullptr;
}

// The number each DALI universe of the model has, by the universe's interface id: the number
// role of the rows and the model's number column.
struct ListedNumbers
{
    std::map<Archive::ObjectId, std::uint32_t> byRole;
    std::map<Archive::ObjectId, std::uint32_t> byColumn;
};

ListedNumbers listedDaliNumbers(const QAbstractItemModel& model)
{
    constexpr int universeIdRole = Qt::UserRole + 1;
    constexpr int numberColumn = 2;
    ListedNumbers numbers;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        const auto universe = Archive::ConstObjectPtr<Universe>::find(
            Archive::ObjectId(index.data(universeIdRole).toUInt()));
        if (!universe || universe->address().type() != OutputDriverType::Dali)
            continue;
        const Archive::ObjectId interfaceId = universe->address().value();
        numbers.byRole[interfaceId] = index.data(UniverseModel::UniverseNumberRole).toUInt();
        numbers.byColumn[interfaceId] = model.index(row, numberColumn).data().toUInt();
    }
    return numbers;
}

// What the simulated controller prints, line by line.
class ControllerLines
{
public:
    explicit ControllerLines(QProcess& process) : m_process(process) {}
    QList<QByteArray>& lines()
    {
        while (m_process.canReadLine())
            m_lines.push_back(m_process.readLine().trimmed());
        return m_lines;
    }
    int count(const QByteArray& line) { return lines().count(line); }
    // The lines about DALI: DALI messages received, frames and levels.
    QList<QByteArray> dali()
    {
        QList<QByteArray> found;
        for (const QByteArray& line : lines())
            if (line == "received 42" || line.startsWith("dali-"))
                found.push_back(line);
        return found;
    }

private:
    QProcess& m_process;
    QList<QByteArray> m_lines;
};

} // namespace DaliRoadTesting

using namespace DaliRoadTesting;

TEST(DaliRoad, DaliUniversesShowTheirInterfaceNumbersAndNothingIsSentUnasked)
{
    NamespacePair network;
    if (!network.isReady())
        GTEST_SKIP() << network.reason().toStdString();
    const WholeNetworkScope scope;
    AppRun run({}, AppRun::EditsMarkModified);
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(run.app->newProject());
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(run); }));
    ProgramRoad road(run);
    TovikAppEngine& engine = road.engine();
    endWalkthrough(engine);
    TovikGui& window = *run.app->mainWindow();
    const int dbId = road.dbId();
    const std::map<Archive::ObjectId, std::uint32_t> before = interfaceNumbers(dbId);

    // A MUV D4 from the add panel: four DALI interfaces with numbers of their own.
    ASSERT_EQ(addMuvD4(window), std::string());
    std::map<Archive::ObjectId, std::uint32_t> added = interfaceNumbers(dbId);
    for (const auto& entry : before)
        added.erase(entry.first);
    ASSERT_EQ(added.size(), 4u);
    for (const auto& [id, number] : added)
        EXPECT_NE(number, 0u) << "interface " << id;

    // The Patch tab's universe list: every DALI universe has its interface's number, and so
    // has the number column of the program's universe model under it.
    PatchUniverseListView* list = showPatchTab(window);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    const ListedNumbers listed = listedDaliNumbers(*list->model());
    const ListedNumbers model = listedDaliNumbers(engine.universeModel());
    for (const auto& [id, number] : added) {
        ASSERT_EQ(listed.byRole.count(id), 1u) << "interface " << id;
        EXPECT_EQ(listed.byRole.at(id), number) << "interface " << id;
        ASSERT_EQ(model.byColumn.count(id), 1u) << "interface " << id;
        EXPECT_EQ(model.byColumn.at(id), number) << "interface " << id;
    }

    // The controller the project names cannot be reached yet: an interface selected on the
    // program's DALI controller offers nothing, and its actions start nothing.
    {
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectPtr<Controller>::edit(0, dbId)->setSerialNumber(0, QStringLiteral("4716"));
        transaction.commit();
    }
    settle();
    EngineService* member = engine.service(DaliControllerService::member);
    ASSERT_NE(member, nullptr);
    auto* dali = qobject_cast<DaliController*>(member->object());
    ASSERT_NE(dali, nullptr);
    const Archive::ObjectId first = added.begin()->first;
    dali->setInterface(first);
    EXPECT_EQ(dali->onlineState(), DaliControllerOnlineState::DeviceNotFound);
    const DaliActionSet& gear = dali->actions(Dali::FrameType::ControlGear);
    EXPECT_FALSE(gear.findAddressed->isEnabled());
    gear.findAddressed->activate(QAction::Trigger);
    gear.identifyEmergency->activate(QAction::Trigger);
    EXPECT_EQ(dali->operation(), DaliController::Operation::Idle);
    EXPECT_FALSE(gear.identifyEmergency->isChecked());
    EXPECT_TRUE(dali->pendingFrames().empty());
    dali->setInterface(Archive::INVALID_OBJECT);

    // The controller that carries the four lines comes, is found and logged into; nobody
    // selects an interface, so no DALI message reaches it.
    const QUuid project = Archive::Database::uuid(dbId);
    std::unique_ptr<QProcess> simulated =
        network.startInSecond(QStringLiteral(SIMULATED_CONTROLLER_PROGRAM),
                              {QStringLiteral("--serial"),    QStringLiteral("4716"),
                               QStringLiteral("--version"),   QStringLiteral("2.0.3"),
                               QStringLiteral("--subnet"),    QStringLiteral("24"),
                               QStringLiteral("--rights"),    QStringLiteral("0"),
                               QStringLiteral("--user"),      QStringLiteral("admin:secret:7"),
                               QStringLiteral("--salt"),      QString::fromLatin1(daliRoadSaltText),
                               QStringLiteral("--project"),   project.toString(),
                               QStringLiteral("--dali-line"), QStringLiteral("115:1:0"),
                               QStringLiteral("--dali-line"), QStringLiteral("115:1:1"),
                               QStringLiteral("--dali-line"), QStringLiteral("115:1:2"),
                               QStringLiteral("--dali-line"), QStringLiteral("115:1:3"),
                               QStringLiteral("--dali-gear"), QStringLiteral("2"),
                               QStringLiteral("--attached"),  QStringLiteral("115:1")});
    ASSERT_TRUE(simulated->waitForReadyRead(20000))
        << simulated->readAllStandardError().toStdString();
    ControllerLines heard(*simulated);
    NodeController* nodes = engineNodeController(engine);
    ASSERT_NE(nodes, nullptr);
    nodes->setLoginSaltSource([] { return QByteArray::fromHex(daliRoadSaltText); });
    const NodeKey key(7, QStringLiteral("4716"));
    ASSERT_TRUE(AppRun::waitUntil([&] { return heard.lines(), nodes->isConnected(key); }, 30000))
        << heard.lines().join(' ').toStdString();
    EXPECT_EQ(nodes->login(key, QStringLiteral("admin"), QStringLiteral("secret")), 4);
    ASSERT_TRUE(AppRun::waitUntil([&] { return nodes->hasAttachedDevice(key, {115, 1}); }, 20000));
    // Three more status requests on the session: several rounds of the program's traffic.
    const int statusRequests = heard.count("received 32");
    ASSERT_TRUE(
        AppRun::waitUntil([&] { return heard.count("received 32") >= statusRequests + 3; }, 30000))
        << heard.lines().join(' ').toStdString();
    EXPECT_TRUE(heard.dali().isEmpty()) << heard.dali().join(' ').toStdString();

    simulated->terminate();
    if (!simulated->waitForFinished(10000))
        simulated->kill();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    run.ui->savePath = folder.filePath(QStringLiteral("Dali road.tsproj"));
    ASSERT_TRUE(run.app->saveProject());
    ASSERT_TRUE(run.app->closeCurrentProject());
}
