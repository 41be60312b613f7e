// The assign-controller helper on an activated engine with a real project and a patch of 30
// channels, through the engine's own node controller and simulated controllers on 127.0.0.1:
// where it opens, what Next and Finish allow, the one "Set Controller Serial Number" step with
// the beacon's capacity, the patch validation page when the capacity is too small (its counts,
// its ticks and the undo of the unpatching), the notice for a controller that cannot be used,
// the discard question of the find page, and the checkable universe model.
#include "appengine/engine_project_test.h"

#include "helpers/assign_controller_helper.h"
#include "helpers/assign_controller_helper_model.h"
#include "helpers/assign_controller_helper_page.h"
#include "helpers/checkable_universe_model.h"
#include "helpers/find_device_page.h"
#include "helpers/validate_patch_helper_page.h"
#include "helpers/validate_patch_universe_item_delegate.h"

#include "network/message/discovery_datagram.h"
#include "network/node_controller.h"
#include "network/node_controller_service.h"
#include "network/node_editor.h"
#include "tests/tools/simulated_controller/simulated_controller.h"

#include "property_models/property_model_engine_services.h"

#include "models/item_model_engine_services.h"
#include "models/tovik_universe_proxy_model.h"

#include "commands/add_universe_command.h"
#include "commands/patch_fixtures_command.h"
#include "commands/project_controller.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "widgets/card_button.h"
#include "widgets/tovik_message_overlay_dialog.h"

#include "fixture_library/fixture_library.h"
#include "operations/fixture_model_operations.h"
#include "operations/fixture_objects.h"
#include "project/fixture_library_access.h"

#include "appengine/usage_tracker.h"

#include "model/cloud_connection.h"
#include "model/controller.h"
#include "model/fixture.h"
#include "model/fixture_model.h"
#include "model/fixture_model_element.h"
#include "model/patch_record_container.h"
#include "model/project_properties.h"
#include "model/universe.h"

#include "archive/array_transponder.h"
#include "archive/const_object_ptr.h"
#include "archive/edit_transaction.h"

#include "support/event_wait.h"
#include "support/helper_overlays.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QNetworkInterface>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace AssignControllerHelperTesting {

constexpr std::uint16_t fixtureChannels = 10;

class AssignControllerHelperTest : public EngineTest::EngineProjectTest
{
protected:
    void registerServices() override
    {
        registerUndoEngineServices();
        registerNodeControllerEngineServices();
        registerItemModelEngineServices();
        registerPropertyModelEngineServices();
    }

    void SetUp() override
    {
        EngineTest::EngineProjectTest::SetUp();
        nodes = engineNodeController(*engine);
        ASSERT_NE(nodes, nullptr);
        FixtureLibrary& library = engine->fixtureLibrary();
        FixtureLibraryAccess::setInstance(&library);
        {
            Archive::EditTransaction transaction(project->databaseId());
            if (!Archive::findCurrentObject<Controller>(ProjectController::id)) {
                Archive::ObjectId id = ProjectController::id;
                auto controller = Archive::ObjectPtr<Controller>::create();
                controller->setKind(7);
                Archive::addObject(getArrayIdForType<Controller>(), id, controller);
            }
            Archive::ObjectPtr<Controller>::edit(ProjectController::id)
                ->setSerialNumber(0, storedSerial);
            transaction.commit();
        }
        activate();
        TovikAppEngine* owner = engine.get();
        universeWatch = std::make_unique<Archive::ArrayTransponder>(30, project->databaseId());
        universeWatch->callback = [owner](const Archive::ArrayChangeSignal& signal) {
            owner->onUniversesChanged(signal);
        };
        // DMX 1 carries two fixtures of 10 channels, Art-Net 1 one, Art-Net 2 none: 30 channels.
        const std::vector<UniverseAddress> addresses = {
            UniverseAddress(OutputDriverType::ArtNet, 1),
            UniverseAddress(OutputDriverType::ArtNet, 2),
            UniverseAddress(OutputDriverType::ArtNet, 3)};
        auto add = std::make_unique<AddUniverseCommand>(*engine, addresses);
        ASSERT_TRUE(engineUndoManager(*engine)->push(add));
        for (const UniverseAddress& address : addresses)
            universes.push_back(UsageTracker::findUniverseByAddress(0, address));
        const std::vector<std::uint32_t> fixtures = addFixtures(3);
        PatchRecordContainer records;
        records.addFixturePatch(fixtures[0], 0, universes[0], 0);
        records.addFixturePatch(fixtures[1], 0, universes[0], 10);
        records.addFixturePatch(fixtures[2], 0, universes[1], 0);
        auto patch = std::make_unique<PatchFixturesCommand>(
            records, PatchRecordContainer(), *engine, PatchFixturesCommand::PatchedCallback());
        ASSERT_TRUE(engineUndoManager(*engine)->push(patch));
        ASSERT_TRUE(eventsUntil([] { return UsageTracker::getControllerPatchUsage(0) == 30; }))
            << UsageTracker::getControllerPatchUsage(0);
        stack().clear();
    }
    void TearDown() override
    {
        helper.reset();
        controllers.clear();
        universeWatch.reset();
        FixtureLibraryAccess::setInstance(nullptr);
        EngineTest::EngineProjectTest::TearDown();
    }

    std::vector<std::uint32_t> addFixtures(int count)
    {
        FixtureModel type;
        type.spec().key = FixtureModelKey(5, 41, 1);
        type.spec().name = QStringLiteral("Ten");
        type.spec().uuid = QUuid::createUuid();
        FixtureModelElement element;
        element.patchPoints = {PatchPointData(0, fixtureChannels)};
        type.setElements({element});
        engine->fixtureLibrary().addModel(type, FixtureLibraryTypes::Custom, QString());
        Archive::EditTransaction transaction(project->databaseId());
        const std::uint32_t modelId =
            PendaxOperations::addFixtureModel(engine->fixtureLibrary(), type);
        std::vector<std::uint32_t> ids;
        for (int i = 0; i < count; ++i)
            ids.push_back(PendaxOperations::createFixture(modelId)->id);
        transaction.commit();
        return ids;
    }

    QUndoStack& stack() const { return engineUndoManager(*engine)->projectStack(); }

    // A ready controller with the capacity, reached by its address.
    void addController(const QString& serial, std::optional<std::uint32_t> capacity,
                       const QString& version = QStringLiteral("2.0.3"))
    {
        SimulatedController::Identity identity;
        identity.port = 0;
        identity.serial = serial;
        identity.version = version;
        identity.subnet = QStringLiteral("8");
        identity.patchCapacity = capacity;
        auto controller = std::make_unique<SimulatedController>(identity);
        ASSERT_TRUE(controller->listenForSessions(QHostAddress(QHostAddress::LocalHost)));
        const NodeKey key(7, serial);
        // Found as discovery hands a beacon over from 127.0.0.1, with the capacity it gives.
        NetMessage::Beacon beacon = NetMessage::parseBeaconText(controller->beaconText());
        beacon[QStringLiteral("port")] = QString::number(controller->sessionPort());
        nodes->onDiscoveryBeacon(beacon, QHostAddress(QHostAddress::LocalHost),
                                 controller->sessionPort(),
                                 QNetworkInterface::interfaceIndexFromName(QStringLiteral("lo")));
        controllers.push_back(std::move(controller));
        // A controller of another firmware is listed but never connected.
        const bool connects = version == QStringLiteral("2.0.3");
        ASSERT_TRUE(eventsUntil([&] {
            return nodes->hasNode(key) && (nodes->isConnected(key) || !connects) &&
                   nodes->getNodeInfo(key).patchCapacity == capacity.value_or(0);
        })) << nodes->getNodeInfo(key).patchCapacity;
    }

    void openHelper(bool welcome = false)
    {
        helper = std::make_unique<AssignControllerHelper>(*engine, nullptr);
        if (welcome)
            helper->setWelcomeText(QStringLiteral("There is no Tessaro Control assigned"),
                                   QStringLiteral("Discovery requires a Tessaro Control."));
        helper->resize(1000, 800);
        helper->open();
        QApplication::processEvents();
    }

    HelperPageId current() const { return helper->history().back().id; }

    // Checks the list's row of the serial as a click on it does.
    void check(const QString& serial)
    {
        AssignControllerHelperPage* page = helper->selectPage();
        ASSERT_TRUE(eventsUntil([&] {
            for (int row = 0; row < page->deviceCount(); ++row)
                if (page->deviceKeyAt(row).serial == serial)
                    return true;
            return false;
        })) << "listed "
            << serial.toStdString();
        page->setCheckedDevice(NodeKey(7, serial));
        QApplication::processEvents();
        ASSERT_EQ(helper->model().watcher().nodeKey().serial, serial);
    }

    void click(QAbstractButton* button)
    {
        ASSERT_TRUE(eventsUntil([&] { return button->isVisible() && button->isEnabled(); }))
            << button->text().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    std::uint32_t storedCapacity() const
    {
        return Archive::ConstObjectPtr<Controller>::find(ProjectController::id)->capacity();
    }
    std::size_t patchedOn(std::uint32_t universe) const
    {
        return Archive::ConstObjectPtr<Universe>::find(universe)->patchRecords().size();
    }

    const QString storedSerial = QStringLiteral("7700");
    NodeController* nodes = nullptr;
    std::set<QString> addresses;
    std::vector<std::unique_ptr<SimulatedController>> controllers;
    std::unique_ptr<Archive::ArrayTransponder> universeWatch;
    std::vector<std::uint32_t> universes;
    std::unique_ptr<AssignControllerHelper> helper;
};

TEST_F(AssignControllerHelperTest, OpensOnTheListOrTheWelcomeAndTheStoredControllerChangesNothing)
{
    addController(storedSerial, 512);
    openHelper();
    EXPECT_EQ(current(), AssignControllerHelper::SelectPage);
    EXPECT_EQ(helper->title(), QStringLiteral("Select a Tessaro Control"));
    ASSERT_TRUE(eventsUntil([&] { return helper->selectPage()->deviceCount() == 1; }));
    EXPECT_EQ(helper->selectPage()->changeTitleText(), QStringLiteral("Change controller"));
    EXPECT_EQ(helper->selectPage()->checkedDevice().serial, storedSerial);
    EXPECT_FALSE(helper->finishButton()->isEnabled()) << "the stored controller changes nothing";
    EXPECT_FALSE(helper->nextButton()->isEnabled());
    helper.reset();

    openHelper(true);
    EXPECT_EQ(current(), AssignControllerHelper::WelcomePage);
    click(helper->nextButton());
    EXPECT_EQ(current(), AssignControllerHelper::SelectPage);
}

TEST_F(AssignControllerHelperTest, AFittingControllerIsCommittedAsOneStepWithItsCapacity)
{
    addController(QStringLiteral("7701"), 512);
    openHelper();
    const int steps = stack().count();
    check(QStringLiteral("7701"));
    EXPECT_EQ(helper->selectPage()->buttonMask(),
              HelperNavigation::Finish | HelperNavigation::Cancel);
    EXPECT_EQ(helper->finishButton()->text(), QStringLiteral("Commit"));
    click(helper->finishButton());
    EXPECT_FALSE(helper->isVisible());
    EXPECT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(stack().text(stack().count() - 1), QStringLiteral("Set Controller Serial Number"));
    EXPECT_EQ(AssignControllerHelperModel::storedSerial(), QStringLiteral("7701"));
    EXPECT_EQ(storedCapacity(), 512u);
    EXPECT_EQ(patchedOn(universes[0]), 2u);
    stack().undo();
    EXPECT_EQ(AssignControllerHelperModel::storedSerial(), storedSerial);
}

TEST_F(AssignControllerHelperTest, TooSmallACapacityLeadsToUnpatchingInOneUndoableStep)
{
    addController(QStringLiteral("7702"), 29);
    addController(QStringLiteral("7703"), 5);
    const std::uint32_t capacityBefore = storedCapacity();
    openHelper();
    check(QStringLiteral("7702"));
    EXPECT_EQ(helper->selectPage()->buttonMask(),
              HelperNavigation::Next | HelperNavigation::Cancel);
    click(helper->nextButton());
    ASSERT_EQ(current(), AssignControllerHelper::ValidatePage);
    ValidatePatchHelperPage* page = helper->validatePage();
    EXPECT_TRUE(page->excessLabel()->isVisible());
    EXPECT_EQ(page->excessLabel()->text(), QStringLiteral("You need to unpatch 1 more channel(s)"));
    EXPECT_FALSE(helper->finishButton()->isEnabled());

    // The rows: the universes with their used channels; ticking the empty one changes nothing.
    QAbstractItemModel* rows = page->listView()->model();
    ASSERT_EQ(rows->rowCount(), 3);
    std::map<std::uint32_t, QModelIndex> rowOf;
    for (int row = 0; row < rows->rowCount(); ++row) {
        const QModelIndex index = rows->index(row, 0);
        rowOf[index.data(CheckableUniverseModel::universeIdRole).toUInt()] = index;
    }
    EXPECT_EQ(rowOf[universes[2]].data(ValidatePatchUniverseItemDelegate::usedChannelsRole).toInt(),
              0);
    EXPECT_EQ(rowOf[universes[0]].data(ValidatePatchUniverseItemDelegate::usedChannelsRole).toInt(),
              20);
    ASSERT_TRUE(rows->setData(rowOf[universes[2]], Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(helper->model().channelCount(), 30);
    EXPECT_FALSE(helper->finishButton()->isEnabled());

    // Ticking Art-Net 2 (10 channels) makes the rest fit; unticking shows the label again.
    ASSERT_TRUE(rows->setData(rowOf[universes[1]], Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(helper->model().channelCount(), 20);
    EXPECT_FALSE(page->excessLabel()->isVisible());
    EXPECT_TRUE(helper->finishButton()->isEnabled());
    ASSERT_TRUE(rows->setData(rowOf[universes[1]], Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_TRUE(page->excessLabel()->isVisible());
    EXPECT_EQ(page->excessLabel()->text(), QStringLiteral("You need to unpatch 1 more channel(s)"));

    // Another controller clears the ticks and restores the full count.
    ASSERT_TRUE(rows->setData(rowOf[universes[1]], Qt::Checked, Qt::CheckStateRole));
    click(helper->backButton());
    ASSERT_EQ(current(), AssignControllerHelper::SelectPage);
    check(QStringLiteral("7703"));
    EXPECT_EQ(helper->model().channelCount(), 30);
    EXPECT_TRUE(helper->model().unpatchUniverses().none());
    EXPECT_EQ(rowOf[universes[1]].data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    check(QStringLiteral("7702"));
    click(helper->nextButton());
    ASSERT_TRUE(
        rows->setData(rowOf[universes[1]], QVariant::fromValue(Qt::Checked), Qt::CheckStateRole));
    const int steps = stack().count();
    click(helper->finishButton());
    EXPECT_FALSE(helper->isVisible());
    EXPECT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(AssignControllerHelperModel::storedSerial(), QStringLiteral("7702"));
    EXPECT_EQ(storedCapacity(), 29u);
    EXPECT_EQ(patchedOn(universes[1]), 0u);
    EXPECT_EQ(patchedOn(universes[0]), 2u);

    // One undo brings back the serial, the capacity and the patch.
    stack().undo();
    EXPECT_EQ(AssignControllerHelperModel::storedSerial(), storedSerial);
    EXPECT_EQ(storedCapacity(), capacityBefore);
    EXPECT_EQ(patchedOn(universes[1]), 1u);
}

TEST_F(AssignControllerHelperTest, AControllerThatCannotBeUsedIsRefusedWithANotice)
{
    addController(QStringLiteral("7704"), 512, QStringLiteral("1.0.0"));
    openHelper();
    check(QStringLiteral("7704"));
    EXPECT_FALSE(helper->model().canAssign());
    helper_overlays::OverlayAnswer notice;
    notice.click = QStringLiteral("Ok");
    helper_overlays::answerOverlay(notice);
    click(helper->finishButton());
    ASSERT_TRUE(eventsUntil([&] { return notice.shown; }));
    EXPECT_TRUE(notice.texts.contains(QStringLiteral("The selected Tessaro Control can't be assigned.")));
    EXPECT_TRUE(notice.texts.contains(QStringLiteral("The device requires configuration.")));
    EXPECT_TRUE(helper->isVisible());
    EXPECT_EQ(AssignControllerHelperModel::storedSerial(), storedSerial);
}

TEST_F(AssignControllerHelperTest, CancelOnTheFindPageAsksBeforeDiscardingAddresses)
{
    openHelper();
    click(helper->selectPage()->findDeviceButton());
    ASSERT_EQ(current(), AssignControllerHelper::FindPage);
    FindDevicePage* find = helper->findPage();
    // Cancel without edits returns to the list at once.
    click(helper->cancelButton());
    EXPECT_EQ(current(), AssignControllerHelper::SelectPage);
    click(helper->selectPage()->findDeviceButton());
    QTimer::singleShot(0, find, [find] {
        auto* dialog = find->addressDialog();
        auto* edit = dialog->findChild<QLineEdit*>();
        if (edit)
            edit->setText(QStringLiteral("10.1.2.3"));
        dialog->accept();
    });
    find->addAddress();
    ASSERT_TRUE(find->hasEdits());
    helper_overlays::OverlayAnswer kept;
    kept.click = QStringLiteral("Cancel");
    helper_overlays::answerOverlay(kept);
    click(helper->cancelButton());
    ASSERT_TRUE(eventsUntil([&] { return kept.shown; }));
    EXPECT_TRUE(kept.texts.contains(QStringLiteral("Discard all changes made?")));
    EXPECT_EQ(current(), AssignControllerHelper::FindPage) << "kept without Discard";
    EXPECT_TRUE(helper->isVisible());
    helper_overlays::OverlayAnswer discarded;
    discarded.click = QStringLiteral("Discard");
    helper_overlays::answerOverlay(discarded);
    click(helper->cancelButton());
    ASSERT_TRUE(eventsUntil([&] { return discarded.shown; }));
    EXPECT_TRUE(eventsUntil([&] { return current() == AssignControllerHelper::SelectPage; }));
}

TEST_F(AssignControllerHelperTest, TheCheckableModelFollowsTheMarksAndIgnoresUnknownIds)
{
    AssignControllerHelperModel model(*engine);
    CheckableUniverseModel checkable(model);
    checkable.setSourceModel(engineUniverseProxyModel(*engine));
    QAbstractItemModelTester tester(&checkable,
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    ASSERT_EQ(checkable.rowCount(), 3);
    const QModelIndex first = checkable.index(0, 0);
    EXPECT_TRUE(checkable.flags(first) & Qt::ItemIsUserCheckable);
    EXPECT_EQ(first.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QSignalSpy changed(&checkable, &QAbstractItemModel::dataChanged);
    ASSERT_TRUE(checkable.setData(first, 2, Qt::CheckStateRole));
    EXPECT_EQ(first.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_TRUE(
        model.isUniverseUnpatched(first.data(CheckableUniverseModel::universeIdRole).toUInt()));
    EXPECT_GE(changed.count(), 1);
    ASSERT_TRUE(checkable.setData(first, QStringLiteral("0"), Qt::CheckStateRole));
    EXPECT_EQ(first.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    for (const unsigned id : {80u, 81u, 1000u, 0xFFFFFFFFu}) {
        model.setUnpatchUniverse(id, true);
        EXPECT_FALSE(model.isUniverseUnpatched(id));
    }
    EXPECT_TRUE(model.unpatchUniverses().none());
    EXPECT_EQ(model.channelCount(), 30);
}

TEST_F(AssignControllerHelperTest, ACommittedRemoteSiteAloneAllowsFinishingAndCancelRemovesIt)
{
    // A project without a controller yet: page 1 finishes.
    {
        Archive::EditTransaction transaction(project->databaseId());
        Archive::ObjectPtr<Controller>::edit(ProjectController::id)->setSerialNumber(0, QString());
        transaction.commit();
    }
    openHelper();
    ASSERT_EQ(current(), AssignControllerHelper::SelectPage);
    EXPECT_FALSE(helper->finishButton()->isEnabled());
    const auto connection = std::make_shared<CloudConnection>(
        QByteArray("portal.example.test"), QStringLiteral("api.example.test"),
        QStringLiteral("user-3"), QStringLiteral("site-9"), QStringLiteral("Harbour"),
        QByteArray());
    int changed = 0;
    QObject::connect(&helper->model(), &AssignControllerHelperModel::cloudConnectionChanged,
                     [&] { ++changed; });
    helper->model().commitCloudConnection(connection);
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(helper->model().isModified());
    const auto stored = [] {
        const auto properties =
            Archive::ConstObjectPtr<ProjectProperties>::find(ProjectProperties::singletonId);
        return properties ? properties->remoteSiteLinkText() : QString();
    };
    EXPECT_EQ(stored(), QStringLiteral("site-9"));
    // Page 1 allows Next and Finish now (the list's own validity still asks for a row).
    EXPECT_EQ(helper->enabledNavigation(), HelperNavigation::Next | HelperNavigation::Finish);
    click(helper->cancelButton());
    EXPECT_FALSE(helper->isVisible());
    EXPECT_TRUE(stored().isEmpty()) << "Cancel reverts the stored connection";
}

TEST(ValidatePatchTexts, TheCountsReadInTheirSingularAndPluralForms)
{
    const QString folder =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../../app/i18n");
    QTranslator british;
    if (!british.load(QStringLiteral("lang.en_GB"), folder, QString(), QStringLiteral(".qm")))
        GTEST_SKIP() << "the program's translations are not built";
    QCoreApplication::installTranslator(&british);
    EXPECT_EQ(ValidatePatchUniverseItemDelegate::channelsText(0),
              QStringLiteral("0 channels used"));
    EXPECT_EQ(ValidatePatchUniverseItemDelegate::channelsText(1), QStringLiteral("1 channel used"));
    EXPECT_EQ(ValidatePatchUniverseItemDelegate::channelsText(20),
              QStringLiteral("20 channels used"));
    EXPECT_EQ(QCoreApplication::translate("ValidatePatchHelperPage",
                                          "You need to unpatch %n more channel(s)", nullptr, 1),
              QStringLiteral("You need to unpatch 1 more channel"));
    QCoreApplication::removeTranslator(&british);
}

} // namespace AssignControllerHelperTesting
