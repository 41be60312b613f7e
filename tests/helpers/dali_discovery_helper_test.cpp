// The "Discover DALI Ballasts" wizard on an activated engine with a real project (a DALI universe
// on the project's kind-7 controller), the program's controller connections, DALI controller and
// undo manager, over a real session to the simulated controller on loopback whose DALI line has
// ballasts at fixed addresses, a clash and unaddressed ballasts: the page table and texts, the
// start page's checks, discovery from the start page, the ballast cards with their beacons, the
// readdress with its warnings and the move on the line, the clash resolution, the type
// assignment over a selection, the commit in one undo step with the existing patch discarded or
// kept, and what a wrong universe or a wrong spin box text does.
#include "appengine/engine_project_test.h"

#include "helpers/dali_discovery_address_page.h"
#include "helpers/dali_discovery_assign_types_page.h"
#include "helpers/dali_discovery_assigned_type_model.h"
#include "helpers/dali_discovery_ballast_delegate.h"
#include "helpers/dali_discovery_ballasts_page.h"
#include "helpers/dali_discovery_clash_page.h"
#include "helpers/dali_discovery_device_interface.h"
#include "helpers/dali_discovery_helper.h"
#include "helpers/dali_discovery_helper_engine.h"
#include "helpers/dali_discovery_overwrite_page.h"
#include "helpers/dali_discovery_runner.h"
#include "helpers/dali_discovery_start_page.h"
#include "helpers/dali_discovery_type_mapping_model.h"
#include "helpers/helper_login_widget.h"
#include "helpers/node_login_page.h"

#include "appengine/dali_ballast_model.h"
#include "appengine/dali_controller.h"
#include "appengine/dali_controller_service.h"
#include "commands/project_controller.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"
#include "fixture_library/fixture_library.h"
#include "fixture_library/fixture_library_model_interface.h"
#include "model/controller.h"
#include "model/fixture.h"
#include "model/fixture_model.h"
#include "model/fixture_model_element.h"
#include "model/model_class.h"
#include "model/universe.h"
#include "models/fixture_library_model.h"
#include "models/tovik_fixture_library_proxy_model.h"
#include "network/node_controller.h"
#include "network/node_controller_service.h"
#include "output/channel_highlight_buffer.h"
#include "output/patch_cache.h"
#include "project/fixture_library_access.h"
#include "property_models/model_helper_runners.h"
#include "widgets/abstract_tovik_item_delegate.h"
#include "widgets/card_button.h"
#include "widgets/card_style.h"
#include "widgets/password_widget.h"
#include "widgets/theme_resources.h"
#include "widgets/tovik_header_label.h"
#include "widgets/util/helper/helper_progress_page.h"

#include "archive/array_transponder.h"
#include "archive/edit_transaction.h"
#include "archive/object_iterator.h"

#include "support/dali_test_project.h"
#include "support/event_wait.h"
#include "support/helper_overlays.h"
#include "tools/simulated_controller/simulated_controller.h"

#include <QBuffer>
#include <QDir>
#include <QHostAddress>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTreeView>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace DaliDiscoveryHelperTesting {

using namespace helper_overlays;

QByteArray daliSalt()
{
    return QByteArray::fromHex("505152535455565758595a5b5c5d5e5f606162636465666768696a6b6c6d");
}

FixtureModel ballastType(std::uint16_t model, const QString& name, int channels = 1)
{
    FixtureModel fixture;
    fixture.spec().key = FixtureModelKey(7, model, 0);
    fixture.spec().name = name;
    fixture.spec().uuid = QUuid::createUuid();
    fixture.spec().modelClass = ModelClassDali;
    FixtureModelElement element;
    element.patchPoints = {PatchPointData(1, std::uint16_t(channels))};
    fixture.setElements({element});
    return fixture;
}

// Gear at 0 and 1, two ballasts at 2 (a clash), then the unaddressed ones.
std::vector<SimulatedDaliBus::Device> lineWithAClash(int unaddressed)
{
    std::vector<SimulatedDaliBus::Device> devices = SimulatedDaliBus::scriptedGear(3, 33, false);
    SimulatedDaliBus::Device second;
    second.shortAddress = 2;
    second.randomAddress = 0x00BEEF;
    devices.push_back(second);
    for (const auto& added : SimulatedDaliBus::unaddressedGear(unaddressed, false))
        devices.push_back(added);
    return devices;
}

bool hasLabel(const QWidget* page, const QString& text)
{
    const auto labels = page->findChildren<QLabel*>();
    return std::any_of(labels.begin(), labels.end(),
                       [&](const QLabel* label) { return label->text() == text; });
}

class DaliDiscoveryHelperTest : public EngineTest::EngineProjectTest
{
protected:
    void registerServices() override
    {
        registerUndoEngineServices();
        registerNodeControllerEngineServices();
        registerDaliEngineServices();
        // The library's tree, as the program's item models install it.
        FixtureLibrary::setLibraryModelFactory([](FixtureLibrary& library) {
            return std::unique_ptr<FixtureLibraryModelInterface>(
                std::make_unique<FixtureLibraryModel>(library));
        });
    }

    void SetUp() override
    {
        EngineTest::EngineProjectTest::SetUp();
        nodes = engineNodeController(*engine);
        ASSERT_NE(nodes, nullptr);
        nodes->setLoginSaltSource(daliSalt);
        QByteArray table("Generic = 0\nBallasts = 7\n");
        QBuffer buffer(&table);
        buffer.open(QIODevice::ReadOnly);
        FixtureLibrary& library = engine->fixtureLibrary();
        FixtureLibraryAccess::setInstance(&library);
        library.loadManufacturers(&buffer);
        {
            Archive::EditTransaction transaction(project->databaseId());
            if (!Archive::findCurrentObject<Controller>(ProjectController::id)) {
                Archive::ObjectId id = ProjectController::id;
                auto controller = Archive::ObjectPtr<Controller>::create();
                controller->setKind(7);
                Archive::addObject(getArrayIdForType<Controller>(), id, controller);
            }
            interfaceId = DaliTestProject::addInterface(1);
            auto controller = Archive::ObjectPtr<Controller>::edit(ProjectController::id);
            controller->setSerialNumber(0, serial);
            controller->setDaliInterfaceId(interfaceId);
            UsageTracker::addDaliInterface(interfaceId,
                                           DaliInterfaceOwner{19, ProjectController::id, 0});
            universeId = DaliTestProject::addObject<Universe>([this](Universe& universe) {
                universe.setAddress(UniverseAddress(OutputDriverType::Dali, interfaceId));
                universe.setControllerId(ProjectController::id);
            });
            UsageTracker::ensureUsageRecords();
            transaction.commit();
        }
        activate();
        {
            // The universe known by its address, as the add-universe command records it.
            Archive::EditTransaction transaction(project->databaseId());
            UsageTracker::addUniverse(*Archive::ConstObjectPtr<Universe>::find(universeId));
            transaction.commit();
        }
        TovikAppEngine* owner = engine.get();
        universeWatch = std::make_unique<Archive::ArrayTransponder>(30, project->databaseId());
        universeWatch->callback = [owner](const Archive::ArrayChangeSignal& signal) {
            owner->onUniversesChanged(signal);
        };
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
        FixtureLibrary::setLibraryModelFactory({});
    }

    void addTypes(int count)
    {
        for (int n = 1; n <= count; ++n)
            engine->fixtureLibrary().addModel(
                ballastType(std::uint16_t(n), QStringLiteral("Ballast %1").arg(n)),
                FixtureLibraryTypes::BuiltIn, QString());
        if (FixtureLibraryModelInterface* tree = engine->fixtureLibrary().libraryModel())
            tree->rebuild();
    }

    // The simulated controller with admin/secret and this line, connected and logged in.
    void connectController(std::vector<SimulatedDaliBus::Device> devices, bool login = true)
    {
        SimulatedController::Identity identity;
        identity.port = 0;
        identity.serial = serial;
        identity.version = QStringLiteral("2.0.3");
        identity.subnet = QStringLiteral("8");
        identity.rights = 0;
        identity.salt = daliSalt();
        identity.accounts.push_back({QStringLiteral("admin"), QStringLiteral("secret"), 0x7});
        SimulatedController::Identity::DaliLine line;
        line.devices = std::move(devices);
        identity.daliLines.push_back(line);
        simulated = std::make_unique<SimulatedController>(identity);
        ASSERT_TRUE(simulated->listenForSessions(QHostAddress(QHostAddress::LocalHost)));
        nodes->setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(simulated->sessionPort())});
        ASSERT_TRUE(eventsUntil([&] { return nodes->isConnected(key()); }));
        if (login)
            ASSERT_EQ(nodes->login(key(), QStringLiteral("admin"), QStringLiteral("secret")), 4);
    }

    void openHelper(int universe)
    {
        helper = std::make_unique<DaliDiscoveryHelper>(universe, *engine, nullptr);
        helper->show();
        QCoreApplication::processEvents();
    }

    HelperPageId currentPage() const
    {
        return helper->history().empty() ? -1 : helper->history().back().id;
    }

    // Runs the progress page until it returns to the ballast list.
    bool backOnBallasts()
    {
        return eventsUntil([&] { return currentPage() == DaliDiscoveryHelper::BallastsPage; },
                           60000);
    }

    // The card of the row, as the list lays it out.
    QRect cardRect(int row) const
    {
        QListView* list = helper->ballastsPage()->listView();
        return list->visualRect(list->model()->index(row, 0));
    }

    NodeKey key() const { return NodeKey(7, serial); }
    SimulatedDaliBus& bus() const { return *simulated->daliBus(100, 1, 0); }
    QUndoStack& stack() const { return engineUndoManager(*engine)->projectStack(); }

    std::vector<std::uint16_t> patchedAddresses() const
    {
        std::vector<std::uint16_t> addresses;
        const PatchRecordContainer records = PatchCache::instance()->recordsOfUniverse(universeId);
        const auto range = records.universeRange(universeId);
        for (auto it = range.first; it != range.second; ++it)
            addresses.push_back(it->address);
        return addresses;
    }

    const QString serial = QStringLiteral("8841");
    NodeController* nodes = nullptr;
    Archive::ObjectId interfaceId = Archive::INVALID_OBJECT;
    Archive::ObjectId universeId = Archive::INVALID_OBJECT;
    std::unique_ptr<Archive::ArrayTransponder> universeWatch;
    std::unique_ptr<SimulatedController> simulated;
    std::unique_ptr<DaliDiscoveryHelper> helper;
};

TEST_F(DaliDiscoveryHelperTest, ElevenPagesWithTheirButtonsTitleAndTexts)
{
    addTypes(2);
    openHelper(int(universeId));
    EXPECT_EQ(helper->title(), QStringLiteral("Discover DALI Ballasts"));
    const std::vector<int> masks{10, 11, 1, 6, 12, 0, 0, 0, 1, 1, 13};
    for (HelperPageId id = 0; id < 11; ++id) {
        ASSERT_TRUE(helper->hasPage(id)) << id;
        EXPECT_EQ(int(helper->page(id)->buttonMask()), masks[std::size_t(id)]) << id;
    }
    EXPECT_TRUE(
        hasLabel(helper->loginPage(), QStringLiteral("You must log in to perform discovery.")) ||
        helper->loginPage()->findChild<TovikHeaderLabel*>() != nullptr);
    EXPECT_EQ(helper->ballastsPage()->nextButtonText(), QStringLiteral("Patch"));
    EXPECT_EQ(helper->ballastsPage()->finishButtonText(), QStringLiteral("Close"));
    EXPECT_EQ(helper->addressPage()->finishButtonText(), QStringLiteral("Commit"));
    EXPECT_EQ(helper->page(DaliDiscoveryHelper::AssignTypesPage)->finishButtonText(),
              QStringLiteral("Commit"));
    EXPECT_EQ(helper->page(DaliDiscoveryHelper::StartPage)->nextButtonText(),
              QStringLiteral("Discover"));
    DaliDiscoveryHelperEngine& wizard = helper->engine();
    EXPECT_EQ(wizard.discoverAction()->text(), QStringLiteral("Discover"));
    EXPECT_EQ(wizard.addressAction()->text(), QStringLiteral("Address ballasts"));
    EXPECT_EQ(wizard.readdressAllAction()->text(), QStringLiteral("Readdress all ballasts"));
    EXPECT_EQ(wizard.highlightAllAction()->text(), QStringLiteral("Highlight all ballasts"));
    EXPECT_TRUE(wizard.highlightAllAction()->isCheckable());
    EXPECT_FALSE(wizard.hasSingleBallastType()) << "two types of footprint 1";
    EXPECT_EQ(QMetaType::type("ConfirmDaliPatchOverwritePage::Option"),
              qMetaTypeId<ConfirmDaliPatchOverwritePage::Option>());

    // No controller reached: the start page says so and Discover stays disabled.
    EXPECT_EQ(currentPage(), DaliDiscoveryHelper::StartPage);
    auto* start =
        static_cast<DaliDiscoveryStartPage*>(helper->page(DaliDiscoveryHelper::StartPage));
    EXPECT_FALSE(start->isValid());
    EXPECT_TRUE(hasLabel(start, QStringLiteral("DALI discovery cannot be started.")));
    EXPECT_FALSE(helper->nextButton()->isEnabled());
    EXPECT_FALSE(wizard.discoverAction()->isEnabled());
}

TEST_F(DaliDiscoveryHelperTest, TheStartPageNamesWhatStandsInTheWay)
{
    addTypes(1);
    // Not reached at all.
    openHelper(int(universeId));
    auto* start =
        static_cast<DaliDiscoveryStartPage*>(helper->page(DaliDiscoveryHelper::StartPage));
    const QString name = helper->engine().nodeWatcher()->displayNameWithSerial();
    EXPECT_TRUE(hasLabel(start, QStringLiteral("%1 is not online.").arg(name)));
    helper.reset();

    // Connected but not logged in: Discover leads to the login page, whose login starts the
    // discovery over the ballast list.
    connectController(lineWithAClash(0), false);
    openHelper(int(universeId));
    start = static_cast<DaliDiscoveryStartPage*>(helper->page(DaliDiscoveryHelper::StartPage));
    ASSERT_TRUE(eventsUntil([&] { return start->isValid(); }));
    EXPECT_TRUE(hasLabel(start, QStringLiteral("DALI discovery is ready to start.")));
    EXPECT_TRUE(hasLabel(start, QStringLiteral("Press Discover to start.")));
    ASSERT_TRUE(helper->nextButton()->isEnabled());
    QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
    ASSERT_EQ(currentPage(), DaliDiscoveryHelper::LoginPage);
    EXPECT_TRUE(
        hasLabel(helper->loginPage(), QStringLiteral("You must log in to perform discovery.")));
    HelperLoginWidget* login = helper->loginPage()->loginWidget();
    QTest::keyClicks(login->usernameEdit(), QStringLiteral("admin"));
    QTest::keyClicks(login->passwordEdit()->widget(), QStringLiteral("secret"));
    QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
    ASSERT_TRUE(backOnBallasts());
    EXPECT_EQ(helper->engine().ballastModel()->rowCount(), 3);
    // A cancel request (Escape) during a discovery returns to the list without completing it.
    helper->engine().discoverAction()->trigger();
    ASSERT_EQ(currentPage(), DaliDiscoveryHelper::DiscoveryProgressPage);
    QSignalSpy completed(static_cast<AbstractHelperProgressPage*>(
                             helper->page(DaliDiscoveryHelper::DiscoveryProgressPage)),
                         &AbstractHelperProgressPage::complete);
    helper->reject();
    EXPECT_EQ(currentPage(), DaliDiscoveryHelper::BallastsPage);
    EXPECT_TRUE(helper->isVisible());
    QTest::qWait(300);
    EXPECT_EQ(completed.count(), 0);
}

TEST_F(DaliDiscoveryHelperTest, WithoutASerialNoControllerIsAssigned)
{
    {
        Archive::EditTransaction transaction(project->databaseId());
        Archive::ObjectPtr<Controller>::edit(ProjectController::id)->setSerialNumber(0, QString());
        transaction.commit();
    }
    openHelper(int(universeId));
    auto* start =
        static_cast<DaliDiscoveryStartPage*>(helper->page(DaliDiscoveryHelper::StartPage));
    const QString type = helper->engine().nodeWatcher()->typeDisplayName();
    EXPECT_TRUE(
        hasLabel(start, QStringLiteral("There is no %1 assigned to the project.").arg(type)));
    EXPECT_FALSE(helper->nextButton()->isEnabled());
}

TEST_F(DaliDiscoveryHelperTest, DiscoveryListsTheBallastsAndTheMovesReachTheLine)
{
    addTypes(2);
    connectController(lineWithAClash(2));
    openHelper(int(universeId));
    ASSERT_TRUE(eventsUntil([&] { return helper->nextButton()->isEnabled(); }));
    // Logged in already: discovery starts at once, over the ballast list.
    QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
    ASSERT_TRUE(backOnBallasts());
    ASSERT_GE(helper->history().size(), 2u);
    DaliBallastModel* ballasts = helper->engine().ballastModel();
    ASSERT_NE(ballasts, nullptr);
    ASSERT_EQ(ballasts->rowCount(), 3);
    EXPECT_TRUE(ballasts->isClash(2));
    DiscoveredDaliBallastsPage* list = helper->ballastsPage();
    EXPECT_TRUE(hasLabel(list, QStringLiteral("Click a ballast to change its address.")));
    EXPECT_TRUE(hasLabel(list, QStringLiteral("Ballasts discovered on %1")
                                   .arg(helper->engine().deviceInterface()->interfaceName())));
    EXPECT_EQ(int(helper->enabledNavigation()), 6);
    EXPECT_EQ(list->addressCard()->cardStyle().detail,
              QStringLiteral("Assign addresses to ballasts without one"));
    EXPECT_EQ(list->readdressCard()->cardStyle().detail,
              QStringLiteral("Assign new addresses to all ballasts"));
    EXPECT_EQ(list->discoverCard()->cardStyle().detail, QStringLiteral("Restart discovery"));
    EXPECT_TRUE(helper->engine().addressAction()->isVisible());

    // Cards: a ballast with a beacon, the clash with its icon and none.
    CardStyle card;
    list->delegate()->fillCard(card, ballasts->index(0, 0));
    ASSERT_EQ(card.actions.size(), 1u);
    EXPECT_EQ(card.actions[0].id, 0u);
    EXPECT_EQ(int(card.actions[0].state), 1);
    CardStyle clash;
    list->delegate()->fillCard(clash, ballasts->index(2, 0));
    EXPECT_TRUE(clash.actions.empty());

    // The beacon of the first card, pressed: that ballast lights, the readdress page stays shut.
    const QRect first = cardRect(0);
    CardStyle shown = list->delegate()->createItem(
        [&] {
            QStyleOptionViewItem option;
            option.initFrom(list->listView()->viewport());
            option.rect = first;
            return option;
        }(),
        ballasts->index(0, 0));
    ASSERT_EQ(shown.actions.size(), 1u);
    QPoint beacon;
    for (int x = first.right(); x > first.left() && beacon.isNull(); --x)
        if (shown.actionAt(QPointF(x, first.center().y())).first == 0)
            beacon = QPoint(x - 2, first.center().y());
    ASSERT_FALSE(beacon.isNull());
    QTest::mouseClick(list->listView()->viewport(), Qt::LeftButton, Qt::NoModifier, beacon);
    ChannelHighlightBuffer* buffer = helper->engine().deviceInterface()->highlightBuffer();
    EXPECT_TRUE(buffer->isHighlighted(0));
    EXPECT_TRUE(helper->engine().highlightAllAction()->isChecked());
    EXPECT_EQ(currentPage(), DaliDiscoveryHelper::BallastsPage);
    EXPECT_TRUE(eventsUntil([&] {
        const auto at = bus().devicesAt(0);
        return !at.empty() && at[0]->level && *at[0]->level == 254;
    })) << "the lit ballast's level on the line";

    // A click elsewhere on the second card opens the readdress page for it.
    QTest::mouseClick(list->listView()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      cardRect(1).topLeft() + QPoint(12, 12));
    ASSERT_EQ(currentPage(), DaliDiscoveryHelper::AddressPage);
    DaliBallastAddressPage* address = helper->addressPage();
    EXPECT_TRUE(hasLabel(address, QStringLiteral("The current address is 2.")));
    EXPECT_EQ(address->spinBox()->value(), 2);
    EXPECT_FALSE(address->isValid());
    address->spinBox()->setValue(1);
    EXPECT_EQ(address->warningLabel()->text(),
              QStringLiteral("A ballast is already at the new address. The addresses of the two "
                             "ballasts will be swapped."));
    EXPECT_TRUE(address->isValid());
    address->spinBox()->setValue(3);
    EXPECT_EQ(address->warningLabel()->text(),
              QStringLiteral("A clash is already detected at the new address."));
    EXPECT_FALSE(address->isValid());
    EXPECT_FALSE(helper->finishButton()->isEnabled());
    // Typed as a user types: 12, then Commit.
    address->spinBox()->selectAll();
    QTest::keyClicks(address->spinBox(), QStringLiteral("12"));
    EXPECT_EQ(address->spinBox()->value(), 12);
    EXPECT_TRUE(address->warningLabel()->isHidden());
    ASSERT_TRUE(helper->finishButton()->isEnabled());
    QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
    EXPECT_EQ(currentPage(), DaliDiscoveryHelper::BallastsPage);
    EXPECT_TRUE(helper->isVisible());
    ASSERT_TRUE(eventsUntil([&] { return bus().devicesAt(11).size() == 1u; }));
    EXPECT_TRUE(bus().devicesAt(1).empty());
    ASSERT_TRUE(eventsUntil([&] { return ballasts->isPresent(11); }));
    EXPECT_FALSE(buffer->any()) << "the move clears the highlight";

    // The clash: declined, then confirmed; it resolves and the list comes back.
    OverlayAnswer declined;
    declined.click = QStringLiteral("Cancel");
    answerOverlay(declined);
    helper->onBallastActivated(2);
    EXPECT_TRUE(declined.shown);
    EXPECT_TRUE(
        declined.texts.contains(QStringLiteral("Are you sure you want to resolve the clash?")));
    EXPECT_TRUE(declined.texts.contains(QStringLiteral(
        "One of the ballasts at address 3 will be assigned a random available address.")));
    EXPECT_EQ(declined.buttons,
              (QStringList{QStringLiteral("Cancel"), QStringLiteral("Resolve clash")}));
    EXPECT_EQ(currentPage(), DaliDiscoveryHelper::BallastsPage);
    OverlayAnswer confirmed;
    confirmed.click = QStringLiteral("Resolve clash");
    answerOverlay(confirmed);
    helper->onBallastActivated(2);
    EXPECT_TRUE(confirmed.shown);
    ASSERT_TRUE(backOnBallasts());
    ASSERT_TRUE(eventsUntil([&] { return !ballasts->isClash(2); }, 60000));
    EXPECT_EQ(bus().devicesAt(2).size(), 1u);

    // The unaddressed ballasts get addresses.
    OverlayAnswer addressing;
    addressing.click = QStringLiteral("Address ballasts");
    answerOverlay(addressing);
    helper->engine().addressAction()->trigger();
    EXPECT_TRUE(addressing.texts.contains(
        QStringLiteral("This will assign an address to all ballasts that don't have one.")));
    ASSERT_TRUE(backOnBallasts());
    ASSERT_TRUE(eventsUntil([&] { return ballasts->rowCount() == 6; }, 60000));
}

TEST_F(DaliDiscoveryHelperTest, TypesGoToTheSelectionAndCommitInOneUndoStep)
{
    addTypes(2);
    connectController(lineWithAClash(0));
    openHelper(int(universeId));
    ASSERT_TRUE(eventsUntil([&] { return helper->nextButton()->isEnabled(); }));
    QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
    ASSERT_TRUE(backOnBallasts());
    DaliDiscoveryHelperEngine& wizard = helper->engine();
    ASSERT_EQ(wizard.ballastModel()->rowCount(), 3);

    // "Patch": no existing patch and two types: the assignment page.
    QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
    ASSERT_EQ(currentPage(), DaliDiscoveryHelper::AssignTypesPage);
    auto* assign = static_cast<AssignDaliBallastTypesPage*>(
        helper->page(DaliDiscoveryHelper::AssignTypesPage));
    EXPECT_FALSE(assign->typeTree()->isEnabled());
    QAbstractItemModel* types = assign->typeTree()->model();
    ASSERT_EQ(types->rowCount(), 1) << "one manufacturer";
    const QModelIndex maker = types->index(0, 0);
    ASSERT_EQ(types->rowCount(maker), 2);
    EXPECT_FALSE(types->flags(maker) & Qt::ItemIsUserCheckable);
    const QModelIndex firstType = types->index(0, 0, maker);
    const QModelIndex secondType = types->index(1, 0, maker);
    EXPECT_TRUE(types->flags(firstType) & Qt::ItemIsUserCheckable);
    EXPECT_EQ(types->data(firstType, Qt::CheckStateRole).toInt(), Qt::Unchecked);

    // The mapping list: the clash row is not enabled.
    QAbstractItemModel* mapping = assign->ballastList()->model();
    EXPECT_EQ(mapping->index(0, 0).data().toString(), QStringLiteral("1: Unassigned"));
    EXPECT_EQ(mapping->index(2, 0).data().toString(), QStringLiteral("3: Clash"));
    EXPECT_FALSE(mapping->flags(mapping->index(2, 0)) & Qt::ItemIsEnabled);

    // Select All, then a real click on the first type's check box.
    assign->selectAllAction()->trigger();
    EXPECT_TRUE(assign->typeTree()->isEnabled());
    EXPECT_EQ(wizard.selection(), 0x3u) << "the clash row cannot be selected";
    const QRect row = assign->typeTree()->visualRect(firstType);
    ASSERT_TRUE(row.isValid());
    bool ticked = false;
    for (int x = row.left() + 4; x < row.right() && !ticked; x += 6) {
        QTest::mouseClick(assign->typeTree()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(x, row.center().y()));
        ticked = wizard.assignedType(0).isComplete();
    }
    if (!ticked)
        types->setData(firstType, Qt::Checked, Qt::CheckStateRole);
    EXPECT_TRUE(ticked) << "the check box takes a click";
    EXPECT_EQ(types->data(firstType, Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(mapping->index(0, 0).data().toString(), QStringLiteral("1: Ballast 1"));
    // Only the second ballast selected: it takes the second type; both shown partly.
    assign->ballastList()->selectionModel()->select(mapping->index(0, 0),
                                                    QItemSelectionModel::Deselect);
    EXPECT_EQ(wizard.selection(), 0x2u);
    types->setData(secondType, Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(wizard.assignedType(1), FixtureModelKey(7, 2, 0));
    EXPECT_EQ(wizard.assignedType(0), FixtureModelKey(7, 1, 0));
    assign->selectAllAction()->trigger();
    EXPECT_EQ(types->data(firstType, Qt::CheckStateRole).toInt(), Qt::PartiallyChecked);

    // Commit: two fixtures at short addresses 0 and 1, one undo step; undo takes them away.
    const int steps = stack().count();
    QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
    EXPECT_FALSE(helper->isVisible());
    EXPECT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(stack().text(stack().count() - 1), QStringLiteral("Commit Discovered Fixtures"));
    EXPECT_EQ(patchedAddresses(), (std::vector<std::uint16_t>{0, 1}));
    stack().undo();
    EXPECT_TRUE(patchedAddresses().empty());
    stack().redo();
    EXPECT_EQ(patchedAddresses(), (std::vector<std::uint16_t>{0, 1}));

    // Again, with the patch there: keeping the non-clashing patch keeps the records at the
    // clash; discarding clears the universe when nothing is typed.
    helper.reset();
    openHelper(int(universeId));
    DaliDiscoveryHelperEngine& again = helper->engine();
    ASSERT_TRUE(again.hasExistingPatch());
    again.discardExistingPatch = false;
    EXPECT_EQ(again.patchToReplace().size(), 2u) << "both at present ballasts";
    again.discardExistingPatch = true;
    OverlayAnswer clearing;
    clearing.click = QStringLiteral("Clear patch");
    answerOverlay(clearing);
    EXPECT_TRUE(helper->finishPatching());
    EXPECT_TRUE(clearing.texts.contains(QStringLiteral(
        "No discovered ballasts were assigned a type. This will clear the DALI patch.")));
    EXPECT_TRUE(patchedAddresses().empty());
    EXPECT_EQ(stack().count(), steps + 2);
    OverlayAnswer nothing;
    nothing.click = QStringLiteral("Continue");
    answerOverlay(nothing);
    EXPECT_TRUE(helper->finishPatching());
    EXPECT_TRUE(nothing.texts.contains(QStringLiteral(
        "No discovered ballasts were assigned a type. No change will be made to the patch.")));
    EXPECT_EQ(stack().count(), steps + 2);
}

TEST_F(DaliDiscoveryHelperTest, TheTypeAssignmentListDrawsTheBallastAndClashIcons)
{
    // The icons come from the theme, as in the running program.
    registerThemeResources();
    const QStringList savedPaths = QDir::searchPaths(QStringLiteral("vlrn"));
    QDir::setSearchPaths(QStringLiteral("vlrn"), {QStringLiteral(":/light"), QStringLiteral(":/")});
    const auto restorePaths =
        qScopeGuard([&savedPaths] { QDir::setSearchPaths(QStringLiteral("vlrn"), savedPaths); });
    addTypes(2);
    connectController(lineWithAClash(0));
    openHelper(int(universeId));
    ASSERT_TRUE(eventsUntil([&] { return helper->nextButton()->isEnabled(); }));
    QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
    ASSERT_TRUE(backOnBallasts());
    QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
    ASSERT_EQ(currentPage(), DaliDiscoveryHelper::AssignTypesPage);
    auto* assign = static_cast<AssignDaliBallastTypesPage*>(
        helper->page(DaliDiscoveryHelper::AssignTypesPage));
    QListView* list = assign->ballastList();
    auto* cards = dynamic_cast<AbstractTovikItemDelegate*>(list->itemDelegate());
    ASSERT_NE(cards, nullptr);
    QAbstractItemModel* mapping = list->model();
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.decorationSize = list->iconSize().isValid() ? list->iconSize() : QSize(24, 24);
    // Rows 0 and 1 are ballasts, row 2 the clash: each card carries its row's icon.
    for (int row = 0; row < 3; ++row) {
        const QModelIndex index = mapping->index(row, 0);
        option.rect = list->visualRect(index);
        const CardStyle card = cards->createItem(option, index);
        EXPECT_TRUE(card.options & CardStyle::ShowDecoration) << "row " << row;
        EXPECT_FALSE(card.icon.isNull()) << "row " << row;
        EXPECT_EQ(card.icon.cacheKey(),
                  mapping->data(index, Qt::DecorationRole).value<QIcon>().cacheKey())
            << "row " << row;
    }
    EXPECT_NE(mapping->data(mapping->index(2, 0), Qt::DecorationRole).value<QIcon>().cacheKey(),
              mapping->data(mapping->index(0, 0), Qt::DecorationRole).value<QIcon>().cacheKey())
        << "the clash has an icon of its own";
}

TEST_F(DaliDiscoveryHelperTest, OneBallastTypeIsOfferedForAllAndCommits)
{
    addTypes(1);
    // A two-channel DALI type does not count as a single ballast type.
    engine->fixtureLibrary().addModel(ballastType(9, QStringLiteral("Twin"), 2),
                                      FixtureLibraryTypes::BuiltIn, QString());
    connectController(lineWithAClash(0));
    openHelper(int(universeId));
    DaliDiscoveryHelperEngine& wizard = helper->engine();
    ASSERT_TRUE(wizard.hasSingleBallastType());
    EXPECT_EQ(wizard.singleBallastTypeName(), QStringLiteral("Ballast 1"));
    EXPECT_NE(
        UsageTracker::findUniverseByAddress(
            ProjectController::id, Archive::ConstObjectPtr<Universe>::find(universeId)->address()),
        Archive::INVALID_OBJECT);
    ASSERT_TRUE(eventsUntil([&] { return helper->nextButton()->isEnabled(); }));
    QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
    ASSERT_TRUE(backOnBallasts());
    QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
    ASSERT_EQ(currentPage(), DaliDiscoveryHelper::AutoAssignPage);
    auto* page = static_cast<HelperMenuPage*>(helper->page(DaliDiscoveryHelper::AutoAssignPage));
    CardButton* all = page->optionButton(QVariant(true));
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->text(), QStringLiteral("Assign Ballast 1 to all discovered ballasts"));
    QTest::mouseClick(all, Qt::LeftButton);
    EXPECT_FALSE(helper->isVisible());
    EXPECT_EQ(patchedAddresses(), (std::vector<std::uint16_t>{0, 1}))
        << "the clash stays unpatched";
}

TEST_F(DaliDiscoveryHelperTest, AWrongUniverseOrSpinBoxTextBreaksNothing)
{
    // A universe that is missing and one that is not a DALI universe: the wizard opens unbound.
    for (int universe : {123456, int(Archive::INVALID_OBJECT)}) {
        openHelper(universe);
        EXPECT_FALSE(helper->engine().deviceInterface()->isDeviceReady());
        EXPECT_FALSE(helper->nextButton()->isEnabled());
        helper->onBallastActivated(0);
        EXPECT_EQ(currentPage(), DaliDiscoveryHelper::StartPage) << "no click while not ready";
        EXPECT_FALSE(helper->engine().commit() && !patchedAddresses().empty());
        helper.reset();
    }
    connectController(lineWithAClash(0));
    openHelper(int(universeId));
    DaliBallastAddressPage* address = helper->addressPage();
    address->setAddress(0);
    for (const QString& typed :
         {QStringLiteral("0"), QStringLiteral("65"), QStringLiteral("abc")}) {
        address->spinBox()->selectAll();
        QTest::keyClicks(address->spinBox(), typed);
        QTest::keyClick(address->spinBox(), Qt::Key_Enter);
        EXPECT_GE(address->spinBox()->value(), 1) << typed.toStdString();
        EXPECT_LE(address->spinBox()->value(), 64) << typed.toStdString();
    }
    // Leaving with Cancel sends nothing.
    EXPECT_TRUE(address->leave(HelperLeaveReason::Cancel));

    // The program's runner is installed by its registration.
    registerDaliHelperRunners();
    EXPECT_TRUE(ModelHelperRunners::isAvailable(ModelHelperKind::DaliDiscovery));
    removeDaliHelperRunners();
    EXPECT_FALSE(ModelHelperRunners::isAvailable(ModelHelperKind::DaliDiscovery));
}

TEST_F(DaliDiscoveryHelperTest, TheTypeListIsFilteredByTheKindOnly)
{
    // Every kind-9 type is listed: the pickers' one-distinct-parameter rule is off on the
    // wizard's proxy.
    addTypes(1);
    FixtureModel colour = ballastType(20, QStringLiteral("Colour Ballast"), 1);
    engine->fixtureLibrary().addModel(colour, FixtureLibraryTypes::BuiltIn, QString());
    engine->fixtureLibrary().libraryModel()->rebuild();
    openHelper(int(universeId));
    TovikFixtureLibraryProxyModel* proxy = helper->engine().libraryProxy();
    EXPECT_FALSE(proxy->filterFlags() &
                 FixtureLibrarySortFilterModel::RequireSingleDistinctParameter);
    ASSERT_EQ(proxy->rowCount(), 1);
    EXPECT_EQ(proxy->rowCount(proxy->index(0, 0)), 2);
}

TEST_F(DaliDiscoveryHelperTest, AControllerThatVanishesMidDiscoveryPatchesNothing)
{
    addTypes(2);
    connectController(lineWithAClash(2));
    openHelper(int(universeId));
    ASSERT_TRUE(eventsUntil([&] { return helper->nextButton()->isEnabled(); }));
    const int steps = stack().count();
    QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
    // The controller goes while the discovery runs.
    ASSERT_TRUE(
        eventsUntil([&] { return currentPage() == DaliDiscoveryHelper::DiscoveryProgressPage; }));
    simulated.reset();
    ASSERT_TRUE(eventsUntil([&] { return currentPage() == DaliDiscoveryHelper::BallastsPage; },
                            int(NodeController::lostMilliseconds) + 60000));
    ASSERT_TRUE(
        eventsUntil([&] { return !helper->engine().deviceInterface()->isDeviceReady(); },
                    int(NodeController::lostMilliseconds) + 4 * NodeController::tickMilliseconds));
    // Not ready: the actions are off and a click on a ballast opens nothing.
    EXPECT_FALSE(helper->engine().discoverAction()->isEnabled());
    EXPECT_FALSE(helper->engine().addressAction()->isEnabled());
    helper->onBallastActivated(0);
    EXPECT_EQ(currentPage(), DaliDiscoveryHelper::BallastsPage);
    EXPECT_EQ(stack().count(), steps);
    EXPECT_TRUE(patchedAddresses().empty());
    // A model reset while the type page is shown drops the selection with it.
    if (helper->engine().ballastModel()->rowCount() > 0) {
        QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
        auto* assign = static_cast<AssignDaliBallastTypesPage*>(
            helper->page(DaliDiscoveryHelper::AssignTypesPage));
        ASSERT_EQ(currentPage(), DaliDiscoveryHelper::AssignTypesPage);
        assign->selectAllAction()->trigger();
        EXPECT_TRUE(helper->engine().hasSelection());
        helper->engine().ballastModel()->remove(-1);
        EXPECT_FALSE(helper->engine().hasSelection());
        EXPECT_FALSE(assign->typeTree()->isEnabled());
        EXPECT_FALSE(helper->engine().hasAssignedTypes());
    }
}

} // namespace DaliDiscoveryHelperTesting
