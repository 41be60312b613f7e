// The RDM discovery helper on an activated engine with a real project, through the engine's own
// node controller and the simulated controller's scripted RDM devices on 127.0.0.1: the start
// and login pages, the discovery run and its refusal, the device cards, the key mapping, the
// readdress sent over RDM, the capacity limit and the one undo step of Finish.
#include "appengine/engine_project_test.h"

#include "helpers/confirm_patch_page.h"
#include "helpers/existing_patch_page.h"
#include "helpers/helper_login_widget.h"
#include "helpers/node_login_page.h"
#include "helpers/rdm_discovered_devices_page.h"
#include "helpers/rdm_discovery_device_model.h"
#include "helpers/rdm_discovery_helper.h"
#include "helpers/rdm_discovery_helper_interface.h"
#include "helpers/rdm_discovery_helper_model.h"
#include "helpers/rdm_key_mapping_model.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"
#include "tests/tools/simulated_controller/simulated_controller.h"

#include "models/rdm_device_model.h"

#include "commands/add_universe_command.h"
#include "commands/project_controller.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "widgets/abstract_tovik_item_delegate.h"
#include "widgets/card_button.h"
#include "widgets/password_widget.h"
#include "widgets/tovik_header_label.h"
#include "widgets/tovik_message_overlay_dialog.h"
#include "widgets/util/helper/helper_menu_page.h"

#include "fixture_library/fixture_library.h"
#include "project/fixture_library_access.h"

#include "model/controller.h"
#include "model/fixture.h"
#include "model/fixture_model.h"
#include "model/fixture_model_element.h"

#include "archive/array_transponder.h"
#include "archive/edit_transaction.h"
#include "archive/object_iterator.h"

#include "support/event_wait.h"
#include "support/test_time_scale.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace RdmDiscoveryHelperTesting {

QByteArray salt()
{
    return QByteArray::fromHex("3132333435363738393a3b3c3d3e3f404142434445464748494a4b4c4d4e");
}

constexpr std::uint16_t acme = 0x1234;

Rdm::DeviceInfo device(std::uint32_t id, std::uint16_t start, std::uint16_t footprint,
                       std::uint16_t model = 1)
{
    Rdm::DeviceInfo info;
    info.uid.manufacturer = acme;
    info.uid.device = id;
    info.model = model;
    info.personality = 1;
    info.personalityCount = 1;
    info.footprint = footprint;
    info.startAddress = start;
    return info;
}

FixtureModel libraryModel(std::uint16_t model, const std::vector<PatchPointData>& points,
                          RdmKey rdm)
{
    FixtureModel fixture;
    fixture.spec().key = FixtureModelKey(5, model, 0);
    fixture.spec().name = QStringLiteral("Par %1").arg(model);
    fixture.spec().uuid = QUuid::createUuid();
    fixture.spec().rdmKeys = {rdm};
    FixtureModelElement element;
    element.patchPoints = points;
    fixture.setElements({element});
    return fixture;
}

// Clicks the button of that text on the next message overlay that shows; its texts into seen.
void answerOverlay(const QString& button, QStringList& seen)
{
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, button, &seen] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto overlays = top->findChildren<TovikMessageOverlayDialog*>();
            if (auto* own = qobject_cast<TovikMessageOverlayDialog*>(top))
                overlays << own;
            for (TovikMessageOverlayDialog* overlay : overlays) {
                if (!overlay->isVisible())
                    continue;
                poll->stop();
                poll->deleteLater();
                for (const QLabel* label : overlay->findChildren<QLabel*>())
                    seen << label->text();
                for (QPushButton* candidate : overlay->findChildren<QPushButton*>())
                    if (candidate->text() == button) {
                        QTest::mouseClick(candidate, Qt::LeftButton);
                        return;
                    }
                overlay->reject();
                return;
            }
        }
    });
    poll->start();
}

bool hasLabel(const QWidget* page, const QString& text)
{
    const auto labels = page->findChildren<QLabel*>();
    return std::any_of(labels.begin(), labels.end(),
                       [&](const QLabel* label) { return label->text() == text; });
}

class RdmDiscoveryHelperTest : public EngineTest::EngineProjectTest
{
protected:
    void registerServices() override
    {
        registerUndoEngineServices();
        registerNodeControllerEngineServices();
    }

    void SetUp() override
    {
        EngineTest::EngineProjectTest::SetUp();
        nodes = engineNodeController(*engine);
        ASSERT_NE(nodes, nullptr);
        nodes->setLoginSaltSource(salt);
        QByteArray table("Generic = 0\nAcme = 5\n");
        QBuffer buffer(&table);
        buffer.open(QIODevice::ReadOnly);
        FixtureLibrary& library = engine->fixtureLibrary();
        // As the application installs its engine's library.
        FixtureLibraryAccess::setInstance(&library);
        library.loadManufacturers(&buffer);
        // Model 1: one patch point of 10 channels; model 2: two patch points.
        library.addModel(libraryModel(1, {PatchPointData(0, 10)}, RdmKey(acme, 1, 1)),
                         FixtureLibraryTypes::BuiltIn, QString());
        library.addModel(
            libraryModel(2, {PatchPointData(0, 4), PatchPointData(1, 6)}, RdmKey(acme, 2, 1)),
            FixtureLibraryTypes::BuiltIn, QString());
        {
            Archive::EditTransaction transaction(project->databaseId());
            if (!Archive::findCurrentObject<Controller>(ProjectController::id)) {
                Archive::ObjectId id = ProjectController::id;
                auto controller = Archive::ObjectPtr<Controller>::create();
                controller->setKind(7);
                Archive::addObject(getArrayIdForType<Controller>(), id, controller);
            }
            Archive::ObjectPtr<Controller>::edit(ProjectController::id)->setSerialNumber(0, serial);
            transaction.commit();
        }
        activate();
        // The application's change watch on the universes, which keeps the patch cache.
        TovikAppEngine* owner = engine.get();
        universeWatch = std::make_unique<Archive::ArrayTransponder>(30, project->databaseId());
        universeWatch->callback = [owner](const Archive::ArrayChangeSignal& signal) {
            owner->onUniversesChanged(signal);
        };
        auto command =
            std::make_unique<AddUniverseCommand>(*engine, std::vector<UniverseAddress>{address});
        ASSERT_TRUE(engineUndoManager(*engine)->push(command));
        stack().clear();
    }

    void TearDown() override
    {
        if (helper && helper->isVisible())
            helper->reject();
        helper.reset();
        simulated.reset();
        universeWatch.reset();
        FixtureLibraryAccess::setInstance(nullptr);
        EngineTest::EngineProjectTest::TearDown();
    }

    QUndoStack& stack() const { return engineUndoManager(*engine)->projectStack(); }

    // The simulated controller with admin/secret and these devices, connected.
    void connectController(const std::vector<Rdm::DeviceInfo>& devices)
    {
        SimulatedController::Identity identity;
        identity.port = 0;
        identity.serial = serial;
        identity.version = QStringLiteral("2.0.3");
        identity.subnet = QStringLiteral("8");
        identity.rights = 0;
        identity.salt = salt();
        identity.accounts.push_back({QStringLiteral("admin"), QStringLiteral("secret"), 0x7});
        identity.rdmDevices = devices;
        simulated = std::make_unique<SimulatedController>(identity);
        ASSERT_TRUE(simulated->listenForSessions(QHostAddress(QHostAddress::LocalHost)));
        nodes->setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(simulated->sessionPort())});
        ASSERT_TRUE(eventsUntil([&] { return nodes->isConnected(NodeKey(7, serial)); }));
    }

    void login()
    {
        ASSERT_EQ(
            nodes->login(NodeKey(7, serial), QStringLiteral("admin"), QStringLiteral("secret")), 4);
    }

    void openHelper()
    {
        helper = std::make_unique<RdmDiscoveryHelper>(*engine, address, nullptr);
        helper->resize(1000, 800);
        helper->open();
        QApplication::processEvents();
    }

    HelperPageId current() const { return helper->history().back().id; }

    void clickNext()
    {
        ASSERT_TRUE(helper->nextButton()->isVisible());
        ASSERT_TRUE(helper->nextButton()->isEnabled());
        QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
    }

    // Next on the start page, then the run until the device list shows.
    void discover()
    {
        ASSERT_EQ(current(), RdmDiscoveryHelper::StartPage);
        ASSERT_TRUE(eventsUntil([&] { return helper->nextButton()->isEnabled(); }));
        clickNext();
        ASSERT_TRUE(eventsUntil([&] { return current() == RdmDiscoveryHelper::DevicesPage; }));
    }

    RdmDiscoveredDevicesPage* devicesPage() const
    {
        return static_cast<RdmDiscoveredDevicesPage*>(
            helper->page(RdmDiscoveryHelper::DevicesPage));
    }

    std::vector<SimulatedController::RdmRequest> addressRequests() const
    {
        std::vector<SimulatedController::RdmRequest> found;
        for (const SimulatedController::RdmRequest& request : simulated->recorded().rdmRequests)
            if (request.operation == 3)
                found.push_back(request);
        return found;
    }

    static std::vector<std::uint64_t> uidsOfFixtures()
    {
        std::vector<std::uint64_t> uids;
        for (Archive::ObjectIterator<Fixture> it; it.next();)
            for (std::uint64_t uid : it.get()->rdmUids())
                uids.push_back(uid);
        std::sort(uids.begin(), uids.end());
        return uids;
    }

    const QString serial = QStringLiteral("8820");
    const UniverseAddress address{OutputDriverType::ArtNet, 3};
    NodeController* nodes = nullptr;
    std::unique_ptr<SimulatedController> simulated;
    std::unique_ptr<RdmDiscoveryHelper> helper;
    std::unique_ptr<Archive::ArrayTransponder> universeWatch;
};

TEST_F(RdmDiscoveryHelperTest, LoggedInDiscoveryListsTheDevicesByStartAddress)
{
    connectController({device(0xB0, 21, 10), device(0xA0, 3, 10, 7)});
    login();
    openHelper();
    EXPECT_EQ(helper->title(), QStringLiteral("Discover Fixtures"));
    EXPECT_EQ(helper->nextButton()->text(), QStringLiteral("Discover"));
    discover();
    RdmDiscoveredDevicesPage* page = devicesPage();
    EXPECT_EQ(page->view()->model()->rowCount(), 2);
    // Sorted by start address as a number: the unknown model 7 at 3 comes before 21.
    const QModelIndex first = page->view()->model()->index(0, 1);
    EXPECT_EQ(first.siblingAtColumn(8).data(Qt::EditRole).toUInt(), 3u);
    EXPECT_EQ(first.data(RdmDeviceModel::RdmKeyRole).value<RdmKey>(), RdmKey(acme, 7, 1));
    EXPECT_TRUE(page->isValid());
    // Back returns to the start page, not to the progress.
    QTest::mouseClick(helper->backButton(), Qt::LeftButton);
    EXPECT_EQ(current(), RdmDiscoveryHelper::StartPage);
}

TEST_F(RdmDiscoveryHelperTest, LoggedOutAsksForTheLoginFirst)
{
    connectController({device(0xA0, 1, 10)});
    openHelper();
    ASSERT_TRUE(eventsUntil([&] { return helper->nextButton()->isEnabled(); }));
    clickNext();
    EXPECT_EQ(current(), RdmDiscoveryHelper::LoginPage);
    const auto labels = helper->getCurrentPage()->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
        return label->text() == QStringLiteral("You must log in to perform discovery.");
    }));
    HelperLoginWidget& fields =
        *static_cast<NodeLoginPage*>(helper->page(RdmDiscoveryHelper::LoginPage))->loginWidget();
    QTest::keyClicks(fields.usernameEdit(), QStringLiteral("admin"));
    QTest::keyClicks(fields.passwordEdit()->widget(), QStringLiteral("secret"));
    clickNext();
    ASSERT_TRUE(eventsUntil([&] { return current() == RdmDiscoveryHelper::DevicesPage; }));
    EXPECT_EQ(devicesPage()->view()->model()->rowCount(), 1);
}

TEST_F(RdmDiscoveryHelperTest, KnownDevicesArePatchedWithTheirUidsInOneUndoStep)
{
    // Two of the known type that clash, so one is readdressed.
    connectController({device(0xA0, 1, 10), device(0xA1, 5, 10)});
    login();
    openHelper();
    discover();
    clickNext();
    // No unknown type, no existing patch, a clash without a perfect clash: auto-addressing.
    ASSERT_EQ(current(), RdmDiscoveryHelper::ConfirmReaddress);
    EXPECT_EQ(helper->nextButton()->text(), QStringLiteral("Readdress"));
    clickNext();
    ASSERT_TRUE(eventsUntil([&] { return current() == RdmDiscoveryHelper::ConfirmPatch; }));
    ASSERT_TRUE(eventsUntil([&] { return addressRequests().size() == 1; }));
    auto* confirm = static_cast<ConfirmPatchPage*>(helper->page(RdmDiscoveryHelper::ConfirmPatch));
    EXPECT_EQ(confirm->view()->model()->rowCount(), 2);
    // Back skips the readdress pages.
    EXPECT_EQ(helper->backTargetPage(), helper->page(RdmDiscoveryHelper::DevicesPage));
    const int before = stack().count();
    QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
    EXPECT_FALSE(helper->isVisible());
    EXPECT_EQ(stack().count(), before + 1);
    const Rdm::DeviceId first{acme, 0, 0xA0};
    const Rdm::DeviceId second{acme, 0, 0xA1};
    std::vector<std::uint64_t> expected{first.toFixtureUid(), second.toFixtureUid()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(uidsOfFixtures(), expected);
    stack().undo();
    EXPECT_TRUE(uidsOfFixtures().empty());
}

TEST_F(RdmDiscoveryHelperTest, PerfectClashKeptIsOneFixtureWithBothUids)
{
    connectController({device(0xA0, 1, 10), device(0xA1, 1, 10)});
    login();
    openHelper();
    discover();
    clickNext();
    ASSERT_EQ(current(), RdmDiscoveryHelper::KeepPerfectClashes);
    auto* menu = static_cast<HelperMenuPage*>(helper->getCurrentPage());
    QTest::mouseClick(menu->optionButton(QVariant(true)), Qt::LeftButton);
    ASSERT_EQ(current(), RdmDiscoveryHelper::ConfirmPatch);
    auto* confirm = static_cast<ConfirmPatchPage*>(helper->getCurrentPage());
    EXPECT_EQ(confirm->view()->model()->rowCount(), 1);
    QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
    int fixtures = 0;
    for (Archive::ObjectIterator<Fixture> it; it.next();) {
        EXPECT_EQ(it.get()->rdmUids().size(), 2u);
        ++fixtures;
    }
    EXPECT_EQ(fixtures, 1);
}

TEST_F(RdmDiscoveryHelperTest, UnknownTypesAreListedOnceAndNeverPatched)
{
    connectController({device(0xA0, 1, 10, 7), device(0xA1, 11, 10, 7), device(0xA2, 21, 10, 2)});
    login();
    openHelper();
    discover();
    clickNext();
    ASSERT_EQ(current(), RdmDiscoveryHelper::FixtureTypesPage);
    RdmKeyMappingModel& mapping = *helper->model().keyMapping();
    QAbstractItemModelTester tester(&mapping);
    ASSERT_EQ(mapping.rowCount(), 2);
    // Model 2 has two patch points: known, but with no single mode.
    EXPECT_TRUE(mapping.isKnown(RdmKey(acme, 2, 1)));
    EXPECT_EQ(mapping.findEntry(RdmKey(acme, 2, 1))->mode, 256u);
    EXPECT_FALSE(mapping.isKnown(RdmKey(acme, 7, 1)));
    QSignalSpy unknown(&mapping, &RdmKeyMappingModel::unknownTypeCountChanged);
    EXPECT_TRUE(mapping.setFixtureType(RdmKey(acme, 2, 1), FixtureModelKey(5, 1, 0)));
    EXPECT_EQ(unknown.count(), 0);
    EXPECT_TRUE(mapping.setFixtureType(RdmKey(acme, 7, 1), FixtureModelKey(5, 1, 0)));
    EXPECT_EQ(unknown.count(), 1);
    EXPECT_TRUE(mapping.setFixtureType(RdmKey(acme, 7, 1), FixtureModelKey(5, 2, 0)));
    EXPECT_EQ(unknown.count(), 1);
    EXPECT_FALSE(mapping.setFixtureType(RdmKey(acme, 9, 1), FixtureModelKey(5, 1, 0)));
}

// A controller without a capacity (0) limits nothing, as the patch commands see it.
TEST_F(RdmDiscoveryHelperTest, PatchOfExactlyTheChannelLimitFitsAndOneMoreDoesNot)
{
    connectController({device(0xA0, 1, 10), device(0xA1, 11, 10)});
    login();
    for (const auto& [limit, fits] :
         {std::pair<std::uint32_t, bool>{20, true}, {19, false}, {0, true}}) {
        {
            Archive::EditTransaction transaction(project->databaseId());
            Archive::ObjectPtr<Controller>::edit(ProjectController::id)->setCapacity(limit);
            transaction.commit();
        }
        openHelper();
        ASSERT_EQ(helper->model().patchedChannelLimit(), limit);
        discover();
        clickNext();
        EXPECT_EQ(current(), fits ? RdmDiscoveryHelper::ConfirmPatch
                                  : RdmDiscoveryHelper::InsufficientCapacityPage)
            << limit;
        if (!fits) {
            const auto labels = helper->getCurrentPage()->findChildren<QLabel*>();
            EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
                return label->text() ==
                       QStringLiteral("Adding this patch will exceed the maximum of 19 patched "
                                      "channels.");
            }));
        }
        helper->reject();
        helper.reset();
    }
}

TEST_F(RdmDiscoveryHelperTest, RefusedStartEndsTheRunWithNoDevices)
{
    connectController({device(0xA0, 1, 10)});
    // Not logged in: the controller is not ready for discovery, so the start is refused.
    RdmDiscoveryHelperInterface interface(*engine, address);
    RdmDiscoveryHelperModel model(*engine, address, &interface);
    ProgressHandler progress;
    model.discover(progress);
    EXPECT_EQ(model.rdmDeviceModel()->rowCount(), 0);
}

TEST_F(RdmDiscoveryHelperTest, UnknownTypesAskBeforeGoingOnAndAreNotPatched)
{
    connectController({device(0xA0, 1, 10, 7)});
    login();
    openHelper();
    discover();
    EXPECT_TRUE(hasLabel(devicesPage(), QStringLiteral("1 device(s) discovered.")) ||
                hasLabel(devicesPage(), QStringLiteral("1 device discovered.")));
    const QModelIndex card = devicesPage()->view()->model()->index(0, 1);
    CardStyle item = static_cast<AbstractTovikItemDelegate*>(devicesPage()->view()->itemDelegate())
                         ->createItem(QStyleOptionViewItem(), card);
    EXPECT_EQ(item.title, QStringLiteral("New fixture"));
    EXPECT_EQ(item.detail, QStringLiteral("Start address: 1\nDevice UID: 000000a0\nType: Unknown "
                                          "(Manufacturer 0x1234 Model 0x0007 Personality 0x01)"));
    clickNext();
    ASSERT_EQ(current(), RdmDiscoveryHelper::FixtureTypesPage);
    EXPECT_TRUE(hasLabel(helper->getCurrentPage(),
                         QStringLiteral("Some of the discovered devices are not in the library.")));
    QStringList seen;
    answerOverlay(QStringLiteral("Cancel"), seen);
    clickNext();
    EXPECT_TRUE(
        seen.contains(QStringLiteral("Some of the discovered devices have an unknown type.")));
    EXPECT_EQ(current(), RdmDiscoveryHelper::FixtureTypesPage);
    seen.clear();
    answerOverlay(QStringLiteral("Continue"), seen);
    clickNext();
    ASSERT_EQ(current(), RdmDiscoveryHelper::ConfirmPatch);
    // Nothing to patch: Finish closes the helper without an undo step.
    QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
    EXPECT_FALSE(helper->isVisible());
    EXPECT_EQ(stack().count(), 0);
}

TEST_F(RdmDiscoveryHelperTest, ASecondRunKnowsTheFixturesAndKeepsTheirPatch)
{
    // The first run patches the known device and leaves the unknown one.
    connectController({device(0xA0, 1, 10), device(0xB0, 11, 10, 7)});
    login();
    openHelper();
    discover();
    QStringList seen;
    clickNext();
    ASSERT_EQ(current(), RdmDiscoveryHelper::FixtureTypesPage);
    answerOverlay(QStringLiteral("Continue"), seen);
    clickNext();
    ASSERT_EQ(current(), RdmDiscoveryHelper::ConfirmPatch);
    QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
    ASSERT_EQ(stack().count(), 1);
    ASSERT_EQ(uidsOfFixtures().size(), 1u);
    helper.reset();

    openHelper();
    discover();
    // The patched device shows as its fixture, with its start address only.
    const QModelIndex card = devicesPage()->view()->model()->index(0, 1);
    CardStyle item = static_cast<AbstractTovikItemDelegate*>(devicesPage()->view()->itemDelegate())
                         ->createItem(QStyleOptionViewItem(), card);
    EXPECT_NE(item.title, QStringLiteral("New fixture"));
    EXPECT_EQ(item.detail, QStringLiteral("Start address: 1"));
    clickNext();
    // Only the unknown kind is listed; the fixture's device is typed from its fixture.
    ASSERT_EQ(current(), RdmDiscoveryHelper::FixtureTypesPage);
    RdmKeyMappingModel& mapping = *helper->model().keyMapping();
    ASSERT_EQ(mapping.rowCount(), 1);
    ASSERT_TRUE(mapping.setData(mapping.index(0), QVariant::fromValue(FixtureModelKey(5, 1, 0))));
    EXPECT_TRUE(hasLabel(helper->getCurrentPage(),
                         QStringLiteral("All of the discovered devices have been matched to the "
                                        "library.")));
    clickNext();
    ASSERT_EQ(current(), RdmDiscoveryHelper::ExistingPatch);
    EXPECT_TRUE(
        hasLabel(helper->getCurrentPage(), QStringLiteral("Do you want to keep the patch?")));
    auto* menu = static_cast<HelperMenuPage*>(helper->getCurrentPage());
    QTest::mouseClick(menu->optionButton(QVariant::fromValue(ExistingPatchPage::KeepPatch)),
                      Qt::LeftButton);
    ASSERT_EQ(current(), RdmDiscoveryHelper::ConfirmPatch);
    EXPECT_TRUE(helper->model().patchToRemove().empty());
    // Only the newly typed device is patched; the kept one stays as it is.
    auto* confirm = static_cast<ConfirmPatchPage*>(helper->getCurrentPage());
    EXPECT_EQ(confirm->view()->model()->rowCount(), 1);
    QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
    EXPECT_EQ(stack().count(), 2);
    EXPECT_EQ(uidsOfFixtures().size(), 2u);
}

TEST(RdmDiscoveryDeviceModelTexts, UidShowsTheDevicePartAndSubDevice)
{
    EXPECT_EQ(RdmDiscoveryDeviceModel::uidText({0x1234, 0, 0xAB}), QStringLiteral("000000ab"));
    EXPECT_EQ(RdmDiscoveryDeviceModel::uidText({0x1234, 3, 0xAB}), QStringLiteral("000000ab:3"));
}

} // namespace RdmDiscoveryHelperTesting
