// RDM discovery in the program as main builds it: a new project whose controller is the simulated
// controller program on 127.0.0.1 with two scripted RDM devices of a library type, logged into,
// an Art-Net universe shown on the Patch tab, and "Discover..." clicked: the helper's pages are
// driven with real clicks (Discover, the device list, the readdress of the clashing device, the
// patch confirmation), and Finish leaves both devices patched as fixtures carrying their UIDs in
// one undo step.
#include "fixture_panel_uid.h"
#include "helpers/rdm_discovered_devices_page.h"
#include "helpers/rdm_discovery_helper.h"
#include "helpers/rdm_key_mapping_model.h"
#include "listening_controller.h"
#include "program_road.h"

#include "widgets/util/helper/helper_list_page.h"
#include "widgets/util/helper/helper_tree_page.h"

#include "models/abstract_fixture_library_tree_item.h"
#include "models/rdm_device_model.h"

#include "patch/patch_engine_services.h"
#include "patch/patch_model.h"
#include "patch/patch_widget.h"

#include "widgets/card_button.h"
#include "widgets/tovik_gui.h"
#include "widgets/tovik_tab_widget.h"

#include "commands/add_universe_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"

#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/usage_tracker.h"

#include "fixture_library/fixture_library.h"

#include "model/controller.h"
#include "model/fixture.h"
#include "model/fixture_model.h"
#include "model/fixture_model_element.h"
#include "model/gui_feature.h"
#include "model/gui_features.h"
#include "model/model_class.h"

#include "archive/edit_transaction.h"
#include "archive/object_iterator.h"

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

namespace {

using namespace EndToEnd;

const char* const discoverySaltText =
    "606162636465666768696a6b6c6d6e6f707172737475767778797a7b7c7d";

// The simulated controller program on 127.0.0.1 with the account admin/secret and the devices.
QStringList rdmControllerOptions(const QStringList& devices)
{
    QStringList options{QStringLiteral("--version"), QStringLiteral("2.0.3"),
                        QStringLiteral("--rights"),  QStringLiteral("0"),
                        QStringLiteral("--user"),    QStringLiteral("admin:secret:7"),
                        QStringLiteral("--salt"),    QString::fromLatin1(discoverySaltText)};
    for (const QString& device : devices)
        options << QStringLiteral("--rdm-device") << device;
    return options;
}

FixtureModel rdmType()
{
    FixtureModel fixture;
    fixture.spec().key = FixtureModelKey(5, 1, 0);
    fixture.spec().name = QStringLiteral("Road Par");
    fixture.spec().uuid = QUuid::createUuid();
    fixture.spec().rdmKeys = {RdmKey(0x1234, 1, 1)};
    FixtureModelElement element;
    element.patchPoints = {PatchPointData(0, 10)};
    fixture.setElements({element});
    return fixture;
}

// The program with a new project whose controller is the simulated controller program with
// these options, logged into, and the universe at that address shown on the Patch tab, ready
// for "Discover...".
class DiscoveryRoad
{
public:
    // withRoadType: the library also knows the devices' kind as "Road Par"; without it the
    // program has only its shipped library, as a user's has.
    DiscoveryRoad(const QString& serial, const QStringList& options, const UniverseAddress& address,
                  bool withRoadType = true)
        : run({}), simulated(serial, options), address(address), key(7, serial),
          withRoadType(withRoadType)
    {
    }

    // Every step of the way there, as a test's assertions.
    void open()
    {
        ASSERT_TRUE(run.waitForLaunch());
        const quint16 port = simulated.port();
        ASSERT_NE(port, 0) << "the simulated controller listens";
        ASSERT_TRUE(run.app->newProject());
        ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(run); }));
        engine = run.app->engine();
        endWalkthrough(*engine);
        dbId = run.app->project()->databaseId();
        if (withRoadType)
            engine->fixtureLibrary().addModel(rdmType(), FixtureLibraryTypes::BuiltIn, QString());

        nodes = engineNodeController(*engine);
        ASSERT_NE(nodes, nullptr);
        nodes->setLoginSaltSource([] { return QByteArray::fromHex(discoverySaltText); });
        nodes->setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(port)});
        ASSERT_TRUE(AppRun::waitUntil([&] { return nodes->isConnected(key); }, 20000));
        {
            Archive::EditTransaction transaction(dbId);
            Archive::ObjectPtr<Controller>::edit(0, dbId)->setSerialNumber(0, key.serial);
            transaction.commit();
        }
        // A new project may hold the controller's own outputs already.
        if (UsageTracker::findUniverseByAddress(0, address) == Archive::INVALID_OBJECT) {
            auto add = std::make_unique<AddUniverseCommand>(*engine,
                                                            std::vector<UniverseAddress>{address});
            ASSERT_TRUE(engineUndoManager(*engine)->push(add));
        }
        const std::uint32_t universe = UsageTracker::findUniverseByAddress(0, address);
        ASSERT_NE(universe, Archive::INVALID_OBJECT);
        ASSERT_EQ(nodes->login(key, QStringLiteral("admin"), QStringLiteral("secret")), 4);

        // The Patch tab with the universe shown.
        patch = run.app->mainWindow()->findChild<PatchWidget*>();
        ASSERT_NE(patch, nullptr);
        auto* tabs = run.app->mainWindow()->findChild<TovikTabWidget*>(
            QStringLiteral("selectionContextTabWidget"));
        QWidget* page = patch;
        while (page && tabs && tabs->indexOf(page) < 0)
            page = page->parentWidget();
        ASSERT_TRUE(page && tabs);
        tabs->setCurrentWidget(page);
        settle();
        engineSelectionManager(*engine)->selectUniverse(universe, 5);
        ASSERT_TRUE(AppRun::waitUntil(
            [&] { return enginePatchModel(*engine)->universeId() == universe; }, 10000));
        ASSERT_TRUE(patch->discoverAction()->isVisible());
        ASSERT_TRUE(patch->discoverAction()->isEnabled());
    }

    // Clicks "Discover..." and runs the helper, moved on by the driver's looks; a helper still
    // open after that many milliseconds is cancelled.
    void discover(QTimer& driver, int giveUpAfter)
    {
        QTimer giveUp;
        giveUp.setSingleShot(true);
        QObject::connect(&giveUp, &QTimer::timeout, [] {
            if (RdmDiscoveryHelper* helper = shownWidget<RdmDiscoveryHelper>())
                helper->reject();
        });
        driver.start();
        giveUp.start(giveUpAfter);
        patch->discoverAction()->trigger();
        driver.stop();
        giveUp.stop();
    }

    AppRun run;
    ListeningController simulated;
    const UniverseAddress address;
    const NodeKey key;
    const bool withRoadType;
    TovikAppEngine* engine = nullptr;
    int dbId = -1;
    NodeController* nodes = nullptr;
    PatchWidget* patch = nullptr;
};

// The visible texts of the page's labels.
QStringList labelTexts(const QWidget* page)
{
    QStringList texts;
    for (const QLabel* label : page->findChildren<QLabel*>())
        if (label->isVisibleTo(page))
            texts << label->text();
    return texts;
}

// The helper's current page, noted in seen when it differs from the last one noted; none while
// no helper shows.
std::optional<HelperPageId> notePage(RdmDiscoveryHelper* helper, std::vector<HelperPageId>& seen)
{
    if (!helper || helper->history().empty())
        return std::nullopt;
    const HelperPageId id = helper->history().back().id;
    if (seen.empty() || seen.back() != id)
        seen.push_back(id);
    return id;
}

// On one of the pages the user moves on from, the button a user would press: Finish on the
// patch confirmation, Next elsewhere, once it shows and is enabled.
void moveOn(RdmDiscoveryHelper* helper, HelperPageId id, const std::vector<HelperPageId>& pages)
{
    if (std::find(pages.begin(), pages.end(), id) == pages.end())
        return;
    QPushButton* button =
        id == RdmDiscoveryHelper::ConfirmPatch ? helper->finishButton() : helper->nextButton();
    if (button->isVisible() && button->isEnabled())
        QTest::mouseClick(button, Qt::LeftButton);
}

// The row clicked as a user clicks it.
void clickRow(QAbstractItemView* view, const QModelIndex& index)
{
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

// Types each kind on the types page as a user does: a click on the first kind still without a
// type opens the library at that kind's footprint, where every type row offered is noted with
// its class and manufacturer, and the first one is clicked.
struct TypeChooser
{
    // On the types page with a kind left to type, or on the type page: acts and answers true.
    bool act(RdmDiscoveryHelper* helper, HelperPageId id)
    {
        if (id == RdmDiscoveryHelper::FixtureTypesPage) {
            QListView* view = static_cast<HelperListPage*>(helper->getCurrentPage())->view();
            QAbstractItemModel* kinds = view->model();
            for (int row = 0; row < kinds->rowCount(); ++row) {
                const QModelIndex index = kinds->index(row, 0);
                const auto type = kinds->data(index, RdmKeyMappingModel::FixtureTypeRole)
                                      .value<FixtureModelKey>();
                if (!type.isComplete()) {
                    clickRow(view, index);
                    return true;
                }
            }
            return false;
        }
        if (id != RdmDiscoveryHelper::SelectFixtureTypePage)
            return false;
        QTreeView* view = static_cast<HelperTreePage*>(helper->getCurrentPage())->view();
        QAbstractItemModel* types = view->model();
        QStringList names;
        QModelIndex first;
        for (int m = 0; m < types->rowCount(); ++m) {
            const QModelIndex manufacturer = types->index(m, 0);
            for (int t = 0; t < types->rowCount(manufacturer); ++t) {
                const QModelIndex type = types->index(t, 0, manufacturer);
                names << type.data().toString();
                makers.insert(manufacturer.data().toString());
                classes.insert(int(type.data(AbstractFixtureLibraryTreeItem::FixtureClassRole)
                                       .value<ModelClass>()));
                if (!first.isValid())
                    first = type;
            }
        }
        if (first.isValid()) {
            offered << names.join(QLatin1Char(','));
            clickRow(view, first);
        }
        return true;
    }

    QStringList offered; // the type rows shown for each kind, joined
    std::set<QString> makers;
    std::set<int> classes;
};

// "Discover..." clicked and the helper run as a user runs it: the chooser types the kinds, and
// on the pages given the user moves on; every page shown is noted in seen.
void discoverTypingKinds(DiscoveryRoad& road, TypeChooser& chooser, std::vector<HelperPageId>& seen,
                         const std::vector<HelperPageId>& pages)
{
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        RdmDiscoveryHelper* helper = shownWidget<RdmDiscoveryHelper>();
        const std::optional<HelperPageId> shown = notePage(helper, seen);
        if (shown && !chooser.act(helper, *shown))
            moveOn(helper, *shown, pages);
    });
    road.discover(driver, 60000);
}

TEST(RdmDiscoveryRoad, DiscoverOnAnArtNetUniversePatchesTheDevicesWithTheirUids)
{
    DiscoveryRoad road(QStringLiteral("5501"),
                       rdmControllerOptions({QStringLiteral("1234:000000a0,1,1,1,10,1"),
                                             QStringLiteral("1234:000000a1,1,1,1,10,5")}),
                       UniverseAddress(OutputDriverType::ArtNet, 2));
    road.open();
    if (HasFatalFailure())
        return;
    TovikAppEngine& engine = *road.engine;
    const int dbId = road.dbId;
    PatchWidget* patch = road.patch;
    EXPECT_NE(patch->discoverAction()->toolTip(),
              QStringLiteral("Not available in this version yet."));

    // The helper's pages, each moved on with the button a user would press.
    const int steps = engineUndoManager(engine)->projectStack().count();
    std::vector<HelperPageId> seen;
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        RdmDiscoveryHelper* helper = shownWidget<RdmDiscoveryHelper>();
        if (const std::optional<HelperPageId> id = notePage(helper, seen))
            moveOn(helper, *id,
                   {RdmDiscoveryHelper::StartPage, RdmDiscoveryHelper::DevicesPage,
                    RdmDiscoveryHelper::ConfirmReaddress, RdmDiscoveryHelper::ConfirmPatch});
    });
    road.discover(driver, 60000);

    // The progress pages may pass between two looks.
    seen.erase(std::remove_if(seen.begin(), seen.end(),
                              [](HelperPageId id) {
                                  return id == RdmDiscoveryHelper::DiscoveryProgressPage ||
                                         id == RdmDiscoveryHelper::ReaddressProgressPage;
                              }),
               seen.end());
    const std::vector<HelperPageId> expected{
        RdmDiscoveryHelper::StartPage, RdmDiscoveryHelper::DevicesPage,
        RdmDiscoveryHelper::ConfirmReaddress, RdmDiscoveryHelper::ConfirmPatch};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(engineUndoManager(engine)->projectStack().count(), steps + 1);
    std::vector<std::uint64_t> uids;
    for (Archive::ObjectIterator<Fixture> it(dbId); it.next();)
        for (std::uint64_t uid : it.get()->rdmUids())
            uids.push_back(uid);
    std::sort(uids.begin(), uids.end());
    const std::vector<std::uint64_t> both{Rdm::DeviceId{0x1234, 0, 0xA0}.toFixtureUid(),
                                          Rdm::DeviceId{0x1234, 0, 0xA1}.toFixtureUid()};
    EXPECT_EQ(uids, both);
}

// Devices of kinds the shipped library does not know, as a user meets them: the types page
// lists both kinds as unknown, a click on each opens the library limited to its footprint, where
// the user clicks the type ("RGB" for the three-channel kind, "RGB Dimmer" for the four-channel
// one); the two clashing devices and the third are readdressed, and Finish patches all three as
// fixtures of the chosen types carrying their UIDs.
TEST(RdmDiscoveryRoad, DevicesTheShippedLibraryDoesNotKnowTakeTheTypesTheUserClicks)
{
    DiscoveryRoad road(QStringLiteral("5503"),
                       rdmControllerOptions({QStringLiteral("4d41:00000101,7,1,1,3,1"),
                                             QStringLiteral("4d41:00000102,7,1,1,3,2"),
                                             QStringLiteral("4d41:00000103,9,1,1,4,20")}),
                       UniverseAddress(OutputDriverType::Dmx, 0), false);
    road.open();
    if (HasFatalFailure())
        return;
    TovikAppEngine& engine = *road.engine;
    const int dbId = road.dbId;

    const int steps = engineUndoManager(engine)->projectStack().count();
    std::vector<HelperPageId> seen;
    TypeChooser chooser;
    discoverTypingKinds(road, chooser, seen,
                        {RdmDiscoveryHelper::StartPage, RdmDiscoveryHelper::DevicesPage,
                         RdmDiscoveryHelper::FixtureTypesPage, RdmDiscoveryHelper::ConfirmReaddress,
                         RdmDiscoveryHelper::ConfirmPatch});

    EXPECT_EQ(chooser.offered, (QStringList{QStringLiteral("RGB"), QStringLiteral("RGB Dimmer")}));
    EXPECT_NE(std::find(seen.begin(), seen.end(), RdmDiscoveryHelper::ConfirmReaddress),
              seen.end());
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), RdmDiscoveryHelper::ConfirmPatch);
    EXPECT_EQ(engineUndoManager(engine)->projectStack().count(), steps + 1);
    std::map<std::uint64_t, QString> typeOfUid;
    for (Archive::ObjectIterator<Fixture> it(dbId); it.next();) {
        const auto model =
            Archive::ConstObjectPtr<FixtureModel>::find(it.get()->fixtureModelId(), dbId);
        ASSERT_TRUE(model);
        for (std::uint64_t uid : it.get()->rdmUids())
            typeOfUid[uid] = model->spec().name;
    }
    const std::map<std::uint64_t, QString> expected{
        {Rdm::DeviceId{0x4d41, 0, 0x101}.toFixtureUid(), QStringLiteral("RGB")},
        {Rdm::DeviceId{0x4d41, 0, 0x102}.toFixtureUid(), QStringLiteral("RGB")},
        {Rdm::DeviceId{0x4d41, 0, 0x103}.toFixtureUid(), QStringLiteral("RGB Dimmer")}};
    EXPECT_EQ(typeOfUid, expected);
}

// A new project has the DALI feature on, and the shipped library has DALI ballast types of one
// channel: devices of one, three and four channels found on the controller's DMX output are
// offered none of them, only types a DMX universe takes, and Finish patches each device as a
// fixture carrying its UID, which the fixture panel's RDM section shows.
TEST(RdmDiscoveryRoad, DevicesOnADmxUniverseAreOfferedNoDaliTypeAndPatchedWithTheirUids)
{
    DiscoveryRoad road(QStringLiteral("5504"),
                       rdmControllerOptions({QStringLiteral("4d41:00000201,5,1,1,1,1"),
                                             QStringLiteral("4d41:00000202,7,1,1,3,2"),
                                             QStringLiteral("4d41:00000203,9,1,1,4,5")}),
                       UniverseAddress(OutputDriverType::Dmx, 0), false);
    road.open();
    if (HasFatalFailure())
        return;
    TovikAppEngine& engine = *road.engine;
    const int dbId = road.dbId;
    const auto features = findGuiFeatures(dbId);
    ASSERT_TRUE(features);
    ASSERT_NE(features->state(FeatureDali), GuiFeatures::Disabled);

    std::vector<HelperPageId> seen;
    TypeChooser chooser;
    discoverTypingKinds(road, chooser, seen,
                        {RdmDiscoveryHelper::StartPage, RdmDiscoveryHelper::DevicesPage,
                         RdmDiscoveryHelper::FixtureTypesPage, RdmDiscoveryHelper::ConfirmPatch});

    ASSERT_EQ(chooser.offered.size(), 3) << chooser.offered.join('|').toStdString();
    EXPECT_EQ(chooser.classes.count(ModelClassDali), 0u) << chooser.offered.join('|').toStdString();
    EXPECT_EQ(chooser.makers.count(QStringLiteral("Generic DALI")), 0u);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), RdmDiscoveryHelper::ConfirmPatch);

    // Each device a fixture of its own, carrying its UID, shown in its RDM section.
    std::vector<std::uint32_t> fixtures;
    for (Archive::ObjectIterator<Fixture> it(dbId); it.next();)
        fixtures.push_back(it.id());
    std::set<QString> patched;
    for (const std::uint32_t fixture : fixtures) {
        const std::set<QString> uids = fixtureUidTexts(fixture, dbId);
        ASSERT_EQ(uids.size(), 1u) << "fixture " << fixture;
        patched.insert(*uids.begin());
        EXPECT_EQ(shownFixtureUid(engine, *road.run.app->mainWindow(), fixture, *uids.begin()),
                  *uids.begin());
    }
    EXPECT_EQ(patched,
              (std::set<QString>{QStringLiteral("4d41:00000201"), QStringLiteral("4d41:00000202"),
                                 QStringLiteral("4d41:00000203")}));
}

// The controller's own DMX output (a 5 s watchdog) on a controller that keeps silent for 6 s and
// then reports nine devices: the device page says that the controller did not answer in time and
// lists the nine as they come in; its Discover card searches again and finds all nine, and the
// page no longer speaks of a late answer.
TEST(RdmDiscoveryRoad, AControllerSilentPastTheWatchdogIsToldAndASecondSearchFindsAll)
{
    QStringList devices;
    for (int n = 0; n < 9; ++n)
        devices << QStringLiteral("1234:%1,1,1,1,10,%2")
                       .arg(0xC0 + n, 8, 16, QLatin1Char('0'))
                       .arg(1 + 10 * n);
    DiscoveryRoad road(QStringLiteral("5502"),
                       rdmControllerOptions(devices)
                           << QStringLiteral("--rdm-silence") << QStringLiteral("6000"),
                       UniverseAddress(OutputDriverType::Dmx, 0));
    road.open();
    if (HasFatalFailure())
        return;
    const QString late = QStringLiteral("Tessaro Control (5502) did not answer in time. Press "
                                        "Discover to search again.");

    // Discover on the start page, then the device page's texts as each search ends, and its
    // Discover card once the late reports are in.
    std::vector<QStringList> ended;
    int rowsBeforeAgain = -1;
    bool searchedAgain = false, secondSearchShown = false;
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        RdmDiscoveryHelper* helper = shownWidget<RdmDiscoveryHelper>();
        if (!helper || helper->history().empty())
            return;
        const HelperPageId id = helper->history().back().id;
        if (id == RdmDiscoveryHelper::StartPage) {
            if (helper->nextButton()->isVisible() && helper->nextButton()->isEnabled())
                QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
            return;
        }
        if (id != RdmDiscoveryHelper::DevicesPage || (searchedAgain && !secondSearchShown))
            return;
        auto* page = static_cast<RdmDiscoveredDevicesPage*>(helper->getCurrentPage());
        const int rows = page->view()->model()->rowCount();
        if (ended.size() == std::size_t(searchedAgain ? 1 : 0))
            ended.push_back(labelTexts(page));
        if (!searchedAgain) {
            // The first search's late reports come in on the page.
            if (rows < 9 || !page->discoverButton()->isEnabled())
                return;
            rowsBeforeAgain = rows;
            searchedAgain = true;
            // The second search clears the list when it starts.
            QObject::connect(helper->model().rdmDeviceModel(), &QAbstractItemModel::modelReset,
                             page, [&] { secondSearchShown = true; });
            QTest::mouseClick(page->discoverButton(), Qt::LeftButton);
        } else if (rows == 9) {
            ended.back() = labelTexts(page);
            helper->reject();
        }
    });
    road.discover(driver, 90000);

    ASSERT_EQ(ended.size(), 2u) << "searched again " << searchedAgain << " shown "
                                << secondSearchShown;
    // The first search ended on the watchdog with nothing; the page said why.
    EXPECT_TRUE(ended[0].contains(QStringLiteral("No devices discovered.\n") + late))
        << ended[0].join('|').toStdString();
    EXPECT_EQ(rowsBeforeAgain, 9) << "the late reports are listed";
    // The second search found all nine, and the controller answered in time.
    EXPECT_TRUE(ended[1].contains(QStringLiteral("9 devices discovered.")))
        << ended[1].join('|').toStdString();
    EXPECT_FALSE(ended[1].join('|').contains(late)) << ended[1].join('|').toStdString();
}

} // namespace
