// RDM discovery in the program as main builds it: a new project whose controller is the simulated
// controller program on 127.0.0.1 with two scripted RDM devices of a library type, logged into,
// an Art-Net universe shown on the Patch tab, and "Discover..." clicked: the helper's pages are
// driven with real clicks (Discover, the device list, the readdress of the clashing device, the
// patch confirmation), and Finish leaves both devices patched as fixtures carrying their UIDs in
// one undo step.
#include "listening_controller.h"
#include "program_road.h"
#include "helpers/rdm_discovery_helper.h"

#include "patch/patch_engine_services.h"
#include "patch/patch_model.h"
#include "patch/patch_widget.h"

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

#include "archive/edit_transaction.h"
#include "archive/object_iterator.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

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

TEST(RdmDiscoveryRoad, DiscoverOnAnArtNetUniversePatchesTheDevicesWithTheirUids)
{
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    const QString serial = QStringLiteral("5501");
    ListeningController simulated(
        serial, rdmControllerOptions({QStringLiteral("1234:000000a0,1,1,1,10,1"),
                                      QStringLiteral("1234:000000a1,1,1,1,10,5")}));
    const quint16 port = simulated.port();
    ASSERT_NE(port, 0) << "the simulated controller listens";
    ASSERT_TRUE(run.app->newProject());
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(run); }));
    TovikAppEngine& engine = *run.app->engine();
    endWalkthrough(engine);
    const int dbId = run.app->project()->databaseId();
    engine.fixtureLibrary().addModel(rdmType(), FixtureLibraryTypes::BuiltIn, QString());

    NodeController* nodes = engineNodeController(engine);
    ASSERT_NE(nodes, nullptr);
    nodes->setLoginSaltSource([] { return QByteArray::fromHex(discoverySaltText); });
    nodes->setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(port)});
    const NodeKey key(7, serial);
    ASSERT_TRUE(AppRun::waitUntil([&] { return nodes->isConnected(key); }, 20000));
    {
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectPtr<Controller>::edit(0, dbId)->setSerialNumber(0, serial);
        transaction.commit();
    }
    const UniverseAddress address(OutputDriverType::ArtNet, 2);
    auto add = std::make_unique<AddUniverseCommand>(engine, std::vector<UniverseAddress>{address});
    ASSERT_TRUE(engineUndoManager(engine)->push(add));
    const std::uint32_t universe = UsageTracker::findUniverseByAddress(0, address);
    ASSERT_NE(universe, Archive::INVALID_OBJECT);
    ASSERT_EQ(nodes->login(key, QStringLiteral("admin"), QStringLiteral("secret")), 4);

    // The Patch tab with the universe shown.
    PatchWidget* patch = run.app->mainWindow()->findChild<PatchWidget*>();
    ASSERT_NE(patch, nullptr);
    auto* tabs = run.app->mainWindow()->findChild<TovikTabWidget*>(
        QStringLiteral("selectionContextTabWidget"));
    QWidget* page = patch;
    while (page && tabs && tabs->indexOf(page) < 0)
        page = page->parentWidget();
    ASSERT_TRUE(page && tabs);
    tabs->setCurrentWidget(page);
    settle();
    engineSelectionManager(engine)->selectUniverse(universe, 5);
    ASSERT_TRUE(AppRun::waitUntil(
        [&] { return enginePatchModel(engine)->universeId() == universe; }, 10000));
    ASSERT_TRUE(patch->discoverAction()->isVisible());
    ASSERT_TRUE(patch->discoverAction()->isEnabled());
    EXPECT_NE(patch->discoverAction()->toolTip(),
              QStringLiteral("Not available in this version yet."));

    // The helper's pages, each moved on with the button a user would press.
    const int steps = engineUndoManager(engine)->projectStack().count();
    std::vector<HelperPageId> seen;
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        RdmDiscoveryHelper* helper = shownWidget<RdmDiscoveryHelper>();
        if (!helper || helper->history().empty())
            return;
        const HelperPageId id = helper->history().back().id;
        if (seen.empty() || seen.back() != id)
            seen.push_back(id);
        QPushButton* button =
            id == RdmDiscoveryHelper::ConfirmPatch ? helper->finishButton() : helper->nextButton();
        const bool moves =
            id == RdmDiscoveryHelper::StartPage || id == RdmDiscoveryHelper::DevicesPage ||
            id == RdmDiscoveryHelper::ConfirmReaddress || id == RdmDiscoveryHelper::ConfirmPatch;
        if (!moves || !button->isVisible() || !button->isEnabled())
            return;
        QTest::mouseClick(button, Qt::LeftButton);
    });
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [&] {
        if (RdmDiscoveryHelper* helper = shownWidget<RdmDiscoveryHelper>())
            helper->reject();
    });
    driver.start();
    giveUp.start(60000);
    patch->discoverAction()->trigger();
    driver.stop();
    giveUp.stop();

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

} // namespace
