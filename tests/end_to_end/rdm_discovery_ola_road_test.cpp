// RDM discovery tried as a new user would, against a real RDM implementation: the program as main
// builds it runs in a network namespace of its own; OLA's daemon with its dummy responders and
// the simulated controller relaying RDM to them run in a second one. The project's controller is
// that simulated controller, found on the network and logged into; two fixture types in the
// definition text format join the library (one carries the moving light's RDM key, the other only
// the dummy responder's footprint). On the Patch tab an Art-Net universe is clicked, then
// "Discover...", and every page of the helper is driven with real clicks: the dummy responder's
// kind is typed from the library tree, the dimmer (no footprint) is left unknown, the clashing
// devices are readdressed and Finish patches them. The patch then holds both devices as fixtures
// carrying their UIDs, at the start addresses that OLA itself reads back from the devices, and
// the fixture panel's RDM section shows each fixture's UID. Needs root (olad runs as nobody);
// without root it skips.
#include "fixture_panel_uid.h"
#include "helpers/rdm_discovery_helper.h"
#include "program_road.h"

#include "protocols/network_namespace.h"
#include "protocols/network_scope_guard.h"
#include "support/ola_daemon.h"

#include "helpers/rdm_discovery_device_model.h"
#include "helpers/rdm_discovery_helper_model.h"
#include "helpers/rdm_fixture_types_page.h"
#include "helpers/rdm_key_mapping_model.h"
#include "helpers/rdm_select_fixture_type_page.h"

#include "patch/patch_engine_services.h"
#include "patch/patch_model.h"
#include "patch/patch_universe_list_view.h"
#include "patch/patch_widget.h"

#include "widgets/selection_context_widget.h"
#include "widgets/tovik_gui.h"
#include "widgets/tovik_message_overlay_dialog.h"
#include "widgets/tovik_tab_widget.h"

#include "commands/add_universe_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"

#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_context_manager.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/usage_tracker.h"

#include "fixture_library/fixture_library.h"

#include "model/controller.h"
#include "model/fixture.h"

#include "protocols/rdm_uid.h"

#include "archive/const_object_ptr.h"

#include "archive/edit_transaction.h"
#include "archive/object_iterator.h"
#include "zelkor_core/app/selection_manager.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace RdmOlaRoadTesting {

using namespace EndToEnd;

constexpr int olaUniverse = 1;
const char* const olaRoadSaltText = "a0a1a2a3a4a5a6a7a8a9aaabacadaeafb0b1b2b3b4b5b6b7b8b9babbbcbd";
const QString olaRoadSerial = QStringLiteral("5260");
// The dummy responder, the dimmer and the moving light of OLA's dummy plugin.
const QString dummyUid = QStringLiteral("7a70:ffffff00");
const QString dimmerUid = QStringLiteral("7a70:ffffff01");
const QString movingLightUid = QStringLiteral("7a70:ffffff02");
const QString fiveChannelName = QStringLiteral("Road Five Channel");

// Definition text lines of one patch group holding one element with 8-bit parameters (16-bit
// where the name is listed in wide).
QByteArray parameterLines(const QStringList& names, const QStringList& wide = {})
{
    QByteArray text = "patchgroup = fixture\nelement = Head\n";
    for (const QString& name : names) {
        const bool sixteen = wide.contains(name);
        text += "parameter = " + name.toUtf8() + "\n";
        text += sixteen ? "type = ltp16bit\nrange = 0, 65535, %\n"
                        : "type = ltp8bit\nrange = 0, 255, %\n";
    }
    return text;
}

// The moving light's type carries its RDM key (OLA's manufacturer 7a70, model 5, personality 1)
// and its 17 channels; the five-channel type has the dummy responder's footprint but no key.
std::vector<std::pair<QString, QByteArray>> olaRoadDefinitions()
{
    const QByteArray movingLight =
        "version = 4\nfixture = Road Moving Light\nmanuid = 0\nmodelid = 1001\nmodeid = 0\n"
        "estaid = 7a70\nrdmmodelid = 5\nrdmmodeid = 1\n"
        "uuid = {5b0d3e54-8c1f-4f0e-9a57-1d2c3b4a5e61}\nclass = spot\n\n" +
        parameterLines({QStringLiteral("Pan"), QStringLiteral("Tilt"), QStringLiteral("Intensity"),
                        QStringLiteral("Strobe"), QStringLiteral("Cyan"), QStringLiteral("Magenta"),
                        QStringLiteral("Yellow"), QStringLiteral("Colour"), QStringLiteral("Gobo"),
                        QStringLiteral("Gobo 2"), QStringLiteral("Iris"), QStringLiteral("Amber"),
                        QStringLiteral("White"), QStringLiteral("Warm White"),
                        QStringLiteral("Cool White")},
                       {QStringLiteral("Pan"), QStringLiteral("Tilt")});
    const QByteArray fiveChannel =
        "version = 4\nfixture = " + fiveChannelName.toUtf8() +
        "\nmanuid = 0\nmodelid = 1002\nmodeid = 0\n"
        "uuid = {7e2f1a60-3b4c-4d5e-8f70-a1b2c3d4e5f6}\nclass = led\ndimensions = 20x20\n\n" +
        parameterLines({QStringLiteral("Intensity"), QStringLiteral("Cyan"),
                        QStringLiteral("Magenta"), QStringLiteral("Yellow"),
                        QStringLiteral("Amber")});
    return {{QStringLiteral("road_moving_light.txt"), movingLight},
            {QStringLiteral("road_five_channel.txt"), fiveChannel}};
}

// The definitions written into the folder and added to the library as downloaded fixture files.
std::string addDefinitions(FixtureLibrary& library, const QTemporaryDir& folder)
{
    for (const auto& [name, text] : olaRoadDefinitions()) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            return "cannot write " + name.toStdString();
        file.close();
        if (!library.addDownloadedFixture(file.fileName()))
            return "the library refuses " + name.toStdString();
    }
    return std::string();
}

// The tab of the window's selection context shown.
bool showContextTab(TovikGui& window, SelectionContextWidget::Tab tab)
{
    auto* tabs = window.findChild<TovikTabWidget*>(QStringLiteral("selectionContextTabWidget"));
    QWidget* page = tabs ? tabs->widget(tab) : nullptr;
    if (!page)
        return false;
    tabs->setCurrentWidget(page);
    settle();
    return true;
}

// A click on the universe's row of the Patch tab's universe list; whether there was one.
bool clickUniverse(TovikGui& window, std::uint32_t universeId)
{
    constexpr int universeIdRole = Qt::UserRole + 1;
    for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
        auto* list = dynamic_cast<PatchUniverseListView*>(view);
        if (!list || !list->isVisible())
            continue;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            if (index.data(universeIdRole).toUInt() != universeId)
                continue;
            list->scrollTo(index);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                              list->visualRect(index).center());
            return true;
        }
    }
    return false;
}

// The tool button that shows the action, visible; null when none.
QToolButton* buttonOf(QWidget& window, QAction* action)
{
    for (QToolButton* button : window.findChildren<QToolButton*>())
        if (button->defaultAction() == action && button->isVisible())
            return button;
    return nullptr;
}

// A click posted for the event loop's next turn, so that the driver's own timer slot has ended
// when the click opens a modal message and the driver can answer it.
void clickLater(QWidget* widget, const QPoint& point = QPoint())
{
    const QPointer<QWidget> target(widget);
    QTimer::singleShot(0, widget, [target, point] {
        if (target)
            QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, point);
    });
}

// A click in the middle of the item's row.
void clickItem(QAbstractItemView& view, const QModelIndex& index)
{
    view.scrollTo(index);
    clickLater(view.viewport(), view.visualRect(index).center());
}

// The row of the key mapping with that RDM key, in the page's list.
QModelIndex mappingRow(QListView& view, const RdmKey& key)
{
    for (int row = 0; row < view.model()->rowCount(); ++row) {
        const QModelIndex index = view.model()->index(row, 0);
        if (index.data(RdmKeyMappingModel::RdmKeyRole).value<RdmKey>() == key)
            return index;
    }
    return QModelIndex();
}

// What the driver saw and did on the helper's pages.
struct DriverRecord
{
    std::vector<HelperPageId> pages;
    QStringList overlayTexts;
    std::vector<std::pair<HelperPageId, std::string>> problems;
    // The UID text and the new zero-based start address of each device the patch page lists.
    std::map<QString, std::uint32_t> patchAddresses;
};

// One look at the shown helper: the button a user would press on the current page, pressed.
void drive(DriverRecord& record, bool& typeChosen)
{
    if (TovikMessageOverlayDialog* overlay = shownWidget<TovikMessageOverlayDialog>()) {
        for (QLabel* label : overlay->findChildren<QLabel*>())
            record.overlayTexts << label->text();
        for (QPushButton* button : overlay->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Continue") && button->isVisible()) {
                clickLater(button);
                return;
            }
        record.problems.emplace_back(-1, "a message without Continue");
        overlay->reject();
        return;
    }
    RdmDiscoveryHelper* helper = shownWidget<RdmDiscoveryHelper>();
    if (!helper || helper->history().empty())
        return;
    const HelperPageId id = helper->history().back().id;
    if (record.pages.empty() || record.pages.back() != id)
        record.pages.push_back(id);
    QPushButton* next = helper->nextButton();
    const auto click = [](QPushButton* button) {
        if (button->isVisible() && button->isEnabled())
            clickLater(button);
    };
    switch (id) {
    case RdmDiscoveryHelper::StartPage:
    case RdmDiscoveryHelper::DevicesPage:
    case RdmDiscoveryHelper::ConfirmReaddress:
        click(next);
        break;
    case RdmDiscoveryHelper::FixtureTypesPage: {
        auto* page = static_cast<RdmFixtureTypesPage*>(helper->getCurrentPage());
        const QModelIndex dummy = mappingRow(*page->view(), RdmKey(0x7a70, 1, 2));
        if (!typeChosen && dummy.isValid())
            clickItem(*page->view(), dummy);
        else
            click(next);
        break;
    }
    case RdmDiscoveryHelper::SelectFixtureTypePage: {
        auto* page = static_cast<RdmSelectFixtureTypePage*>(helper->getCurrentPage());
        QTreeView* tree = page->view();
        const QModelIndexList found =
            tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole, fiveChannelName, 1,
                                 Qt::MatchExactly | Qt::MatchRecursive);
        if (found.isEmpty()) {
            record.problems.emplace_back(id, "the five-channel type is not in the tree");
            helper->reject();
            return;
        }
        typeChosen = true;
        clickItem(*tree, found.first());
        break;
    }
    case RdmDiscoveryHelper::ConfirmPatch: {
        if (record.patchAddresses.empty())
            for (const auto& device : helper->model().deviceModel()->devices())
                record.patchAddresses[Rdm::uidToString(device.uid)] = device.newStartAddress;
        click(helper->finishButton());
        break;
    }
    case RdmDiscoveryHelper::DiscoveryProgressPage:
    case RdmDiscoveryHelper::ReaddressProgressPage:
        break;
    default:
        record.problems.emplace_back(id, "a page the road does not expect");
        helper->reject();
        break;
    }
}

// The UID texts of the fixture, as OLA prints them.
TEST(RdmDiscoveryOlaRoad, OlasRespondersAreFoundTypedReaddressedAndPatched)
{
    NamespacePair network;
    if (!network.isReady())
        GTEST_SKIP() << network.reason().toStdString();
    const WholeNetworkScope scope;
    OlaDaemon ola(network, olaUniverse);
    ASSERT_TRUE(ola.isReady()) << ola.errors().toStdString();
    std::unique_ptr<QProcess> simulated = network.startInSecond(
        QStringLiteral(SIMULATED_CONTROLLER_PROGRAM),
        {QStringLiteral("--serial"), olaRoadSerial, QStringLiteral("--version"),
         QStringLiteral("2.0.3"), QStringLiteral("--subnet"), QStringLiteral("24"),
         QStringLiteral("--rights"), QStringLiteral("0"), QStringLiteral("--user"),
         QStringLiteral("admin:secret:7"), QStringLiteral("--salt"),
         QString::fromLatin1(olaRoadSaltText), QStringLiteral("--rdm-ola"),
         QString::number(olaUniverse)});
    ASSERT_TRUE(simulated->waitForReadyRead(20000))
        << simulated->readAllStandardError().toStdString();

    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(run.app->newProject());
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(run); }));
    TovikAppEngine& engine = *run.app->engine();
    endWalkthrough(engine);
    TovikGui& window = *run.app->mainWindow();
    const int dbId = run.app->project()->databaseId();
    QTemporaryDir definitions;
    ASSERT_TRUE(definitions.isValid());
    ASSERT_EQ(addDefinitions(engine.fixtureLibrary(), definitions), std::string());

    // The controller is found on the network, assigned to the project and logged into.
    NodeController* nodes = engineNodeController(engine);
    ASSERT_NE(nodes, nullptr);
    nodes->setLoginSaltSource([] { return QByteArray::fromHex(olaRoadSaltText); });
    const NodeKey key(7, olaRoadSerial);
    ASSERT_TRUE(AppRun::waitUntil([&] { return nodes->isConnected(key); }, 30000));
    {
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectPtr<Controller>::edit(0, dbId)->setSerialNumber(0, olaRoadSerial);
        transaction.commit();
    }
    ASSERT_EQ(nodes->login(key, QStringLiteral("admin"), QStringLiteral("secret")), 4);
    const UniverseAddress address(OutputDriverType::ArtNet, 4);
    auto add = std::make_unique<AddUniverseCommand>(engine, std::vector<UniverseAddress>{address});
    ASSERT_TRUE(engineUndoManager(engine)->push(add));
    const std::uint32_t universe = UsageTracker::findUniverseByAddress(0, address);
    ASSERT_NE(universe, Archive::INVALID_OBJECT);

    // On the Patch tab the universe is clicked, then "Discover...".
    ASSERT_TRUE(showContextTab(window, SelectionContextWidget::PatchTab));
    ASSERT_TRUE(clickUniverse(window, universe));
    ASSERT_TRUE(AppRun::waitUntil(
        [&] { return enginePatchModel(engine)->universeId() == universe; }, 10000));
    PatchWidget* patch = window.findChild<PatchWidget*>();
    ASSERT_NE(patch, nullptr);
    settle();
    QToolButton* discover = buttonOf(window, patch->discoverAction());
    ASSERT_NE(discover, nullptr);
    ASSERT_TRUE(discover->isEnabled());
    EXPECT_EQ(patch->discoverAction()->text(), QStringLiteral("Discover..."));

    const int steps = engineUndoManager(engine)->projectStack().count();
    DriverRecord record;
    bool typeChosen = false;
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] { drive(record, typeChosen); });
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [&] {
        record.problems.emplace_back(-1, "the road took too long");
        if (RdmDiscoveryHelper* helper = shownWidget<RdmDiscoveryHelper>())
            helper->reject();
    });
    driver.start();
    giveUp.start(120000);
    QTest::mouseClick(discover, Qt::LeftButton);
    driver.stop();
    giveUp.stop();

    for (const auto& [page, problem] : record.problems)
        ADD_FAILURE() << "page " << page << ": " << problem;
    record.pages.erase(std::remove_if(record.pages.begin(), record.pages.end(),
                                      [](HelperPageId id) {
                                          return id == RdmDiscoveryHelper::DiscoveryProgressPage ||
                                                 id == RdmDiscoveryHelper::ReaddressProgressPage;
                                      }),
                       record.pages.end());
    const std::vector<HelperPageId> expected{
        RdmDiscoveryHelper::StartPage,        RdmDiscoveryHelper::DevicesPage,
        RdmDiscoveryHelper::FixtureTypesPage, RdmDiscoveryHelper::SelectFixtureTypePage,
        RdmDiscoveryHelper::FixtureTypesPage, RdmDiscoveryHelper::ConfirmReaddress,
        RdmDiscoveryHelper::ConfirmPatch};
    EXPECT_EQ(record.pages, expected);
    EXPECT_TRUE(record.overlayTexts.contains(
        QStringLiteral("Some of the discovered devices have an unknown type.")))
        << record.overlayTexts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(engineUndoManager(engine)->projectStack().count(), steps + 1);

    // The patch shows the dummy responder and the moving light, each a fixture carrying its
    // UID, at the address OLA reads from the device; the dimmer stays unpatched.
    settle();
    const PatchModel& shown = *enginePatchModel(engine);
    std::map<QString, std::uint32_t> patched;
    for (const PatchModel::Entry& entry : shown.entries()) {
        const std::set<QString> uids = fixtureUidTexts(entry.fixtureId, dbId);
        ASSERT_EQ(uids.size(), 1u) << "fixture " << entry.fixtureId;
        patched[*uids.begin()] = entry.address;
    }
    ASSERT_EQ(patched.size(), 2u);
    ASSERT_EQ(patched.count(dummyUid), 1u);
    ASSERT_EQ(patched.count(movingLightUid), 1u);
    EXPECT_EQ(patched.count(dimmerUid), 0u);
    EXPECT_NE(patched.at(dummyUid), patched.at(movingLightUid));
    for (const auto& entry : patched) {
        const QString& uid = entry.first;
        const std::uint32_t start = entry.second;
        EXPECT_EQ(record.patchAddresses[uid], start) << uid.toStdString();
        QString read;
        EXPECT_TRUE(AppRun::waitUntil(
            [&] {
                read = ola.startAddress(olaUniverse, uid);
                return read == QString::number(start + 1);
            },
            20000))
            << uid.toStdString() << " reads " << read.toStdString() << ", patched at " << start + 1;
    }

    // The fixture panel of each new fixture: its RDM section's "UID" row shows the device's UID.
    for (const PatchModel::Entry& entry : shown.entries()) {
        const QString expectedUid = *fixtureUidTexts(entry.fixtureId, dbId).begin();
        EXPECT_EQ(shownFixtureUid(engine, window, entry.fixtureId, expectedUid), expectedUid);
    }

    stopCapture(*simulated);
    const QByteArray printed = simulated->readAllStandardOutput();
    EXPECT_TRUE(printed.contains("rdm 3")) << printed.toStdString();
}

} // namespace RdmOlaRoadTesting
