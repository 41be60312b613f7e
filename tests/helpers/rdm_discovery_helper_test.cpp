// The RDM discovery helper on an activated engine with a real project, through the engine's own
// node controller and the simulated controller's scripted RDM devices on 127.0.0.1: the start
// and login pages, the discovery run and its refusal, the device cards, the key mapping, the
// readdress sent over RDM, the capacity limit and the one undo step of Finish.
#include "rdm_discovery_helper_fixture.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QListView>
#include <QSignalSpy>

#include <set>

namespace RdmDiscoveryHelperTesting {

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

// The session is logged in by another way while the login page shows (here the controller's own
// login, as a remembered login replayed on reconnection does): Log in goes on to the discovery.
TEST_F(RdmDiscoveryHelperTest, LoggedInMeanwhileLogInGoesOnToTheDiscovery)
{
    connectController({device(0xA0, 1, 10)});
    openHelper();
    ASSERT_TRUE(eventsUntil([&] { return helper->nextButton()->isEnabled(); }));
    clickNext();
    ASSERT_EQ(current(), RdmDiscoveryHelper::LoginPage);
    login();
    HelperLoginWidget& fields =
        *static_cast<NodeLoginPage*>(helper->page(RdmDiscoveryHelper::LoginPage))->loginWidget();
    QTest::keyClicks(fields.usernameEdit(), QStringLiteral("admin"));
    QTest::keyClicks(fields.passwordEdit()->widget(), QStringLiteral("secret"));
    const std::size_t logins = simulated->recorded().logins.size();
    clickNext();
    ASSERT_TRUE(eventsUntil([&] { return current() == RdmDiscoveryHelper::DevicesPage; }))
        << "on page " << current();
    EXPECT_EQ(devicesPage()->view()->model()->rowCount(), 1);
    // Nothing more was sent for the login.
    EXPECT_EQ(simulated->recorded().logins.size(), logins);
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

// Readdressed, the devices answer at their new addresses: stepping back from the patch
// confirmation to keep the perfect clash after all patches each device where it now is, as a
// fixture of its own, and not both at the address discovery found them at.
TEST_F(RdmDiscoveryHelperTest, AnAnswerChangedAfterTheReaddressPatchesTheDevicesWhereTheyAre)
{
    connectController({device(0xA0, 1, 10), device(0xA1, 1, 10)});
    login();
    openHelper();
    discover();
    clickNext();
    ASSERT_EQ(current(), RdmDiscoveryHelper::KeepPerfectClashes);
    auto* menu = static_cast<HelperMenuPage*>(helper->getCurrentPage());
    QTest::mouseClick(menu->optionButton(QVariant(false)), Qt::LeftButton);
    ASSERT_EQ(current(), RdmDiscoveryHelper::ConfirmReaddress);
    clickNext();
    ASSERT_TRUE(eventsUntil([&] { return current() == RdmDiscoveryHelper::ConfirmPatch; }));
    ASSERT_TRUE(eventsUntil([&] { return addressRequests().size() == 1; }));
    ASSERT_EQ(helper->backTargetPage(), helper->page(RdmDiscoveryHelper::KeepPerfectClashes));
    QTest::mouseClick(helper->backButton(), Qt::LeftButton);
    ASSERT_EQ(current(), RdmDiscoveryHelper::KeepPerfectClashes);
    QTest::mouseClick(menu->optionButton(QVariant(true)), Qt::LeftButton);
    ASSERT_EQ(current(), RdmDiscoveryHelper::ConfirmPatch);
    auto* confirm = static_cast<ConfirmPatchPage*>(helper->getCurrentPage());
    EXPECT_EQ(confirm->view()->model()->rowCount(), 2);
    QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
    int fixtures = 0;
    for (Archive::ObjectIterator<Fixture> it; it.next();) {
        EXPECT_EQ(it.get()->rdmUids().size(), 1u);
        ++fixtures;
    }
    EXPECT_EQ(fixtures, 2);
    // Nothing was sent twice.
    EXPECT_EQ(addressRequests().size(), 1u);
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
    EXPECT_EQ(item.detail,
              QStringLiteral("Start address: 1\nDevice UID: 1234:000000a0\nType: Unknown "
                             "(Manufacturer 0x1234 Model 0x0007 Personality 0x01)"));
    clickNext();
    ASSERT_EQ(current(), RdmDiscoveryHelper::FixtureTypesPage);
    EXPECT_TRUE(hasLabel(helper->getCurrentPage(),
                         QStringLiteral("Some of the discovered devices are not in the library.")));
    QStringList seen;
    clickOnNextOverlay(QStringLiteral("Cancel"), seen);
    clickNext();
    EXPECT_TRUE(
        seen.contains(QStringLiteral("Some of the discovered devices have an unknown type.")));
    EXPECT_EQ(current(), RdmDiscoveryHelper::FixtureTypesPage);
    seen.clear();
    clickOnNextOverlay(QStringLiteral("Continue"), seen);
    clickNext();
    ASSERT_EQ(current(), RdmDiscoveryHelper::ConfirmPatch);
    // Nothing to patch: Finish closes the helper without an undo step.
    QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
    EXPECT_FALSE(helper->isVisible());
    EXPECT_EQ(stack().count(), 0);
}

// In a helper whose device list is as narrow as the one a 1280-wide screen shows, the card of a
// device of an unknown kind reads its type line whole: the card grows by the lines the type wraps
// into, both at first and once the helper widens, where it shrinks back.
TEST_F(RdmDiscoveryHelperTest, AnUnknownDeviceCardShowsItsWholeTypeLineInANarrowHelper)
{
    connectController({device(0xA0, 1, 10, 7)});
    login();
    openHelper();
    helper->resize(1200, 700);
    discover();
    QListView* view = devicesPage()->view();
    const auto* delegate = static_cast<AbstractTovikItemDelegate*>(view->itemDelegate());
    const QModelIndex card = view->model()->index(0, 1);
    const auto shownCard = [&] {
        QApplication::processEvents();
        QStyleOptionViewItem option;
        option.initFrom(view->viewport());
        option.widget = view;
        option.rect = view->visualRect(card);
        return delegate->createItem(option, card);
    };
    const CardStyle narrow = shownCard();
    ASSERT_TRUE(narrow.detail.endsWith(QStringLiteral("Personality 0x01)")));
    EXPECT_TRUE(narrow.elidedDetailLines().isEmpty())
        << narrow.elidedDetailLines().join('|').toStdString();
    helper->resize(2400, 700);
    const CardStyle wide = shownCard();
    EXPECT_TRUE(wide.elidedDetailLines().isEmpty());
    EXPECT_LT(wide.rect.height(), narrow.rect.height());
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
    clickOnNextOverlay(QStringLiteral("Continue"), seen);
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

// The controller keeps silent for 6 s, past the discovery's 5 s watchdog, then reports nine
// devices: the device page says it did not answer in time and takes the late reports, and a
// second search finds all nine.
TEST_F(RdmDiscoveryHelperTest, AControllerSilentPastTheWatchdogIsToldAndASecondSearchFindsAll)
{
    std::vector<Rdm::DeviceInfo> nine;
    for (std::uint32_t n = 0; n < 9; ++n)
        nine.push_back(device(0xC0 + n, std::uint16_t(1 + 10 * n), 10));
    // The controller's own DMX output: its watchdog waits 5 s (20 s on Art-Net).
    address = UniverseAddress{OutputDriverType::Dmx, 0};
    rdmSilenceMilliseconds = 6000;
    connectController(nine);
    login();
    openHelper();
    discover();
    RdmDiscoveredDevicesPage* page = devicesPage();
    const QString name = helper->model().nodeWatcher().displayNameWithSerial();
    const QString late =
        QStringLiteral("%1 did not answer in time. Press Discover to search again.").arg(name);
    EXPECT_TRUE(helper->model().discoveryTimedOut());
    EXPECT_TRUE(hasLabel(page, QStringLiteral("No devices discovered.\n") + late));
    EXPECT_FALSE(page->isValid());
    // The controller gave up nothing: its reports for the run still arrive and count.
    ASSERT_TRUE(eventsUntil([&] { return page->view()->model()->rowCount() == 9; }, 20000));
    EXPECT_TRUE(page->isValid());
    EXPECT_TRUE(hasLabel(page, QStringLiteral("9 device(s) discovered.\n") + late) ||
                hasLabel(page, QStringLiteral("9 devices discovered.\n") + late));
    ASSERT_EQ(simulated->recorded().rdmRequests.size(), 2u) << "the start and the stop";
    EXPECT_EQ(simulated->recorded().rdmRequests[1].value, 0u);

    // Discover again: the controller answers this time, and the page no longer speaks of it.
    QAction* again = helper->model().discoverAction();
    ASSERT_TRUE(eventsUntil([&] { return again->isEnabled(); }));
    again->trigger();
    ASSERT_TRUE(eventsUntil([&] {
        return current() == RdmDiscoveryHelper::DevicesPage &&
               !helper->model().discoveryTimedOut() && page->view()->model()->rowCount() == 9;
    }));
    EXPECT_TRUE(hasLabel(page, QStringLiteral("9 device(s) discovered.")) ||
                hasLabel(page, QStringLiteral("9 devices discovered.")));
    EXPECT_FALSE(hasLabel(page, QStringLiteral("9 device(s) discovered.\n") + late));
    std::set<std::uint32_t> found;
    for (const Rdm::DeviceInfo& info : helper->model().rdmDeviceModel()->devices())
        found.insert(info.uid.device);
    EXPECT_EQ(found.size(), 9u);
}

TEST(RdmDiscoveryDeviceModelTexts, UidShowsTheDevicePartAndSubDevice)
{
    EXPECT_EQ(RdmDiscoveryDeviceModel::uidText({0x1234, 0, 0xAB}), QStringLiteral("000000ab"));
    EXPECT_EQ(RdmDiscoveryDeviceModel::uidText({0x1234, 3, 0xAB}), QStringLiteral("000000ab:3"));
}

} // namespace RdmDiscoveryHelperTesting
