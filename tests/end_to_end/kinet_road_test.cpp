// KiNET outputs and RDM UIDs in the program as main builds it, run in a network namespace of its
// own with the network scope "all": the fake KiNET supply (tests/tools/fake_kinet_supply.py)
// answers in the second namespace as two supplies. "Configure outputs" from the patch view's
// tool bar, "KiNET", the add card and "From network" lead through the discovery to the list of
// both supplies; both are selected and added, and the project then has their KiNET universes.
// Then a placed fixture's panel opens "Edit RDM UIDs" with its "Edit..." button, a UID is
// typed in and Finish leaves it on the fixture and in the panel. Needs root.
#include "program_road.h"

#include "helpers/add_discovered_kinet_outputs_page.h"
#include "helpers/configure_outputs_helper.h"
#include "helpers/create_kinet_outputs_page.h"
#include "helpers/edit_rdm_uids_helper.h"
#include "helpers/edit_rdm_uids_page.h"
#include "helpers/kinet_outputs_page.h"

#include "models/fixture_rdm_uids_model.h"

#include "property_models/panels/fixture_property_widget.h"

#include "widgets/card_button.h"
#include "widgets/object_view_widget.h"
#include "widgets/tovik_gui.h"
#include "widgets/util/helper/helper_menu_page.h"

#include "appengine/helper_launch_action_access.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"
#include "protocols/network_interfaces.h"
#include "protocols/network_namespace.h"
#include "protocols/network_scope_guard.h"
#include "protocols/network_scope.h"
#include "protocols/python_script.h"

#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/kinet_power_supply.h"
#include "model/universe.h"

#include "archive/object_iterator.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace KinetRoadTests {
namespace {

using namespace EndToEnd;

int kinetUniverses(int dbId)
{
    int count = 0;
    for (Archive::ObjectIterator<Universe> it(dbId); it.next();)
        count += it.get()->address().type() == OutputDriverType::Kinet;
    return count;
}

int supplies(int dbId)
{
    int count = 0;
    for (Archive::ObjectIterator<KinetPowerSupply> it(dbId); it.next();)
        ++count;
    return count;
}

QString supplySpec(const char* ip, const char* name)
{
    return QStringLiteral("{\"ip\": \"%1\", \"version\": 2, \"serial\": \"0x31000007\", "
                          "\"description\": \"M:Maker D:PDS-60ca #:1\", \"name\": \"%2\", "
                          "\"ports\": {\"1\": 0, \"2\": 0}}")
        .arg(QLatin1String(ip), QLatin1String(name));
}

TEST(KinetRoad, TwoSuppliesFromTheNetworkAndATypedUid)
{
    NamespacePair network;
    if (!network.isReady())
        GTEST_SKIP() << network.reason().toStdString();
    if (systemPython().isEmpty())
        GTEST_SKIP() << "python3 is missing";
    const WholeNetworkScope scope;
    ASSERT_TRUE(network.ip(
        {"-n", network.second, "addr", "add", "10.52.0.3/24", "dev", network.secondLink}));
    std::unique_ptr<QProcess> supply = network.startInSecond(
        systemPython(), {QStringLiteral(FAKE_KINET_SUPPLY_SCRIPT), QStringLiteral("--supply"),
                         supplySpec("10.52.0.2", "Stage left"), QStringLiteral("--supply"),
                         supplySpec("10.52.0.3", "Stage right")});
    ASSERT_TRUE(supply->waitForReadyRead(20000)) << supply->readAllStandardError().toStdString();

    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(run.app->newProject());
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(run); }));
    ProgramRoad road(run);
    TovikAppEngine& engine = road.engine();
    endWalkthrough(engine);
    const int dbId = road.dbId();
    // The program's own look at the interfaces finds the namespace's link.
    ASSERT_TRUE(AppRun::waitUntil([] { return !NetworkInterfaces::indexes().empty(); }, 20000));

    // "Configure outputs" as the patch view's tool bar triggers it, driven as a user would.
    QAction* configure = engineHelperLaunchAction(engine, 4);
    ASSERT_NE(configure, nullptr);
    bool added = false;
    QTimer driver;
    driver.setInterval(50);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        ConfigureOutputsHelper* helper = shownWidget<ConfigureOutputsHelper>();
        if (!helper || helper->history().empty())
            return;
        const HelperPageId id = helper->history().back().id;
        switch (id) {
        case ConfigureOutputsHelper::SelectProtocolPageId: {
            auto* menu = static_cast<HelperMenuPage*>(helper->getCurrentPage());
            if (CardButton* card = menu->optionButton(QVariant(8)))
                QTest::mouseClick(card, Qt::LeftButton);
            break;
        }
        case ConfigureOutputsHelper::KinetPageId:
            if (added && supplies(dbId) == 2)
                QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
            else if (!added)
                helper->kinetOutputsPage()->addAction()->trigger();
            break;
        case ConfigureOutputsHelper::CreateKinetPageId: {
            auto* menu = static_cast<HelperMenuPage*>(helper->getCurrentPage());
            if (CardButton* card =
                    menu->optionButton(QVariant::fromValue(CreateKinetOutputsPage::FromNetwork)))
                QTest::mouseClick(card, Qt::LeftButton);
            break;
        }
        case ConfigureOutputsHelper::AddDiscoveredKinetPageId: {
            AddDiscoveredKinetOutputsPage* page = helper->addDiscoveredKinetPage();
            if (page->listView()->model()->rowCount() < 2 || !page->refreshAction()->isEnabled())
                break;
            page->listView()->selectAll();
            if (helper->finishButton()->isEnabled()) {
                added = true;
                QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
            }
            break;
        }
        default:
            break;
        }
    });
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [&] {
        if (ConfigureOutputsHelper* helper = shownWidget<ConfigureOutputsHelper>())
            helper->reject();
    });
    driver.start();
    giveUp.start(90000);
    configure->trigger();
    ASSERT_TRUE(
        AppRun::waitUntil([&] { return added && !shownWidget<ConfigureOutputsHelper>(); }, 100000));
    driver.stop();
    giveUp.stop();
    EXPECT_EQ(supplies(dbId), 2);
    EXPECT_EQ(kinetUniverses(dbId), 4);
    std::set<QString> names;
    for (Archive::ObjectIterator<KinetPowerSupply> it(dbId); it.next();)
        names.insert(it.get()->name());
    EXPECT_EQ(names,
              (std::set<QString>{QStringLiteral("Stage left"), QStringLiteral("Stage right")}));

    // A placed fixture's panel: "Edit..." of its RDM UIDs, a typed UID, Finish.
    const std::uint32_t space = road.createSpace();
    const std::vector<std::uint32_t> fixtures = road.placeFixtures(space, rgbType(), 1);
    ASSERT_EQ(fixtures.size(), 1u);
    Archive::ObjectId instance = Archive::INVALID_OBJECT;
    for (Archive::ObjectIterator<FixtureInstance> it(dbId); it.next();)
        if (it.get()->getFixtureId() == fixtures.front())
            instance = it.id();
    engineSelectionManager(engine)->selectFixtureInstance(instance, 5);
    settle();
    FixturePropertyWidget* panel = nullptr;
    ASSERT_TRUE(AppRun::waitUntil([&] {
        for (auto* candidate : run.app->mainWindow()->findChildren<FixturePropertyWidget*>())
            if (candidate->isVisible() && candidate->rdmButton()->isEnabled())
                panel = candidate;
        return panel != nullptr;
    }));
    bool typed = false;
    bool asked = false;
    QTimer uidDriver;
    uidDriver.setInterval(50);
    QObject::connect(&uidDriver, &QTimer::timeout, [&] {
        EditRdmUidsHelper* helper = shownWidget<EditRdmUidsHelper>();
        if (!helper)
            return;
        EditRdmUidsPage* page = helper->uidsPage();
        if (!typed) {
            if (page->dialog()->isVisible()) {
                auto* edit = page->dialog()->findChild<QLineEdit*>();
                QTest::keyClicks(edit, QStringLiteral("0050:00001234"));
                QTest::keyClick(edit, Qt::Key_Return);
                typed = true;
            } else if (!asked) {
                // The dialog runs its own loop: opened from outside this timer's call, so that
                // the timer goes on firing while it shows.
                asked = true;
                QTimer::singleShot(0, page, [page] {
                    page->listWidget()->action(ObjectViewWidget::Add)->trigger();
                });
            }
        } else if (page->model()->rowCount() == 1) {
            QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
        }
    });
    uidDriver.start();
    QTimer uidGiveUp;
    uidGiveUp.setSingleShot(true);
    QObject::connect(&uidGiveUp, &QTimer::timeout, [&] {
        if (EditRdmUidsHelper* helper = shownWidget<EditRdmUidsHelper>())
            helper->reject();
    });
    uidGiveUp.start(60000);
    QTest::mouseClick(panel->rdmButton(), Qt::LeftButton);
    ASSERT_TRUE(AppRun::waitUntil([&] { return typed && !shownWidget<EditRdmUidsHelper>(); }, 70000));
    uidDriver.stop();
    uidGiveUp.stop();
    const auto fixture = Archive::ConstObjectPtr<Fixture>::find(fixtures.front(), dbId);
    ASSERT_TRUE(fixture);
    EXPECT_EQ(fixture->rdmUids(), std::vector<std::uint64_t>{0x0000005000001234ull});
    EXPECT_TRUE(AppRun::waitUntil([&] {
        for (const QLabel* label : panel->findChildren<QLabel*>())
            if (label->text().contains(QStringLiteral("0050:00001234")))
                return true;
        return false;
    }));
    stopCapture(*supply);
}

} // namespace
} // namespace KinetRoadTests
