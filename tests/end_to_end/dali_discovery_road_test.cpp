// DALI discovery in the program as main builds it, tried as a new user would: a new project whose
// controller carries a DALI interface, the simulated controller program on 127.0.0.1 with a DALI
// line of six addressed ballasts, a clash at short address 5 and three unaddressed ballasts, and
// only the fixture library the program ships. On the Patch tab the DALI universe is picked and
// "Discover..." pressed; the wizard is driven with clicks: the login, the discovered list with
// the clash, a beacon that lights a ballast on the line, a readdress to 12 that moves the ballast
// to short address 11 on the line, the clash resolved, the unaddressed ballasts addressed,
// "Patch", Select All with the built-in dimmable ballast ticked, the first ballast alone with the
// built-in tunable-white ballast ticked, and "Commit": one fixture per typed ballast is patched
// in one undo step with the built-in types, and Undo removes them.
#include "app/dali_namespace_run.h"
#include "listening_controller.h"
#include "program_road.h"

#include "helpers/dali_discovery_address_page.h"
#include "helpers/dali_discovery_assign_types_page.h"
#include "helpers/dali_discovery_ballast_delegate.h"
#include "helpers/dali_discovery_ballasts_page.h"
#include "helpers/dali_discovery_helper.h"
#include "helpers/dali_discovery_helper_engine.h"
#include "helpers/helper_login_widget.h"
#include "helpers/node_login_page.h"

#include "patch/patch_engine_services.h"
#include "patch/patch_model.h"
#include "patch/patch_widget.h"

#include "widgets/abstract_tovik_item_delegate.h"
#include "widgets/card_button.h"
#include "widgets/password_widget.h"
#include "widgets/tovik_gui.h"
#include "widgets/tovik_message_overlay_dialog.h"
#include "widgets/tovik_tab_widget.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"

#include "appengine/dali_ballast_model.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/usage_tracker.h"

#include "fixture_library/fixture_library.h"
#include "fixture_library/fixture_library_model_interface.h"

#include "model/controller.h"
#include "model/fixture_model.h"
#include "model/model_class.h"
#include "model/universe.h"
#include "models/abstract_fixture_library_tree_item.h"
#include "models/tovik_fixture_library_proxy_model.h"
#include "operations/dali_interface_operations.h"
#include "output/patch_cache.h"

#include "archive/edit_transaction.h"

#include "zelkor_core/app/archive_project.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <set>

namespace {

using namespace EndToEnd;

const char* const daliDiscoverySaltText =
    "707172737475767778797a7b7c7d7e7f808182838485868788898a8b8c8d";

// The built-in DALI ballast types the road gives the ballasts.
const char* const dimmableBallastName = "Dimmable Ballast";
const char* const tunableWhiteBallastName = "Tunable White Ballast";

// The row of the type tree that shows the type of that name, under any maker.
QModelIndex typeRow(const QAbstractItemModel& model, const QString& name)
{
    for (int maker = 0; maker < model.rowCount(); ++maker) {
        const QModelIndex parent = model.index(maker, 0);
        for (int row = 0; row < model.rowCount(parent); ++row)
            if (model.index(row, 0, parent).data(Qt::DisplayRole).toString() == name)
                return model.index(row, 0, parent);
    }
    return {};
}

// Clicks across the type's row until its check box takes the click and the ballast at the
// address has the type.
void tickType(DaliDiscoveryHelper& helper, QTreeView* tree, const QString& name, uint address)
{
    const QModelIndex type = typeRow(*tree->model(), name);
    if (!type.isValid())
        return;
    const FixtureModelKey key =
        type.data(AbstractFixtureLibraryTreeItem::FixtureModelKeyRole).value<FixtureModelKey>();
    tree->scrollTo(type);
    const QRect rect = tree->visualRect(type);
    for (int x = rect.left() + 4; x < rect.right(); x += 6) {
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(x, rect.center().y()));
        if (helper.engine().assignedType(address) == key)
            break;
    }
}

DaliDiscoveryHelper* shownDaliHelper()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* helper = qobject_cast<DaliDiscoveryHelper*>(widget))
            if (helper->isVisible())
                return helper;
    return nullptr;
}

TovikMessageOverlayDialog* shownOverlay()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* overlay = dynamic_cast<TovikMessageOverlayDialog*>(widget))
            if (overlay->isVisible())
                return overlay;
    return nullptr;
}

QPushButton* overlayButton(const QString& text)
{
    TovikMessageOverlayDialog* overlay = shownOverlay();
    if (!overlay)
        return nullptr;
    for (QPushButton* button : overlay->findChildren<QPushButton*>())
        if (button->text() == text && button->isVisible())
            return button;
    return nullptr;
}

HelperPageId currentPage(const DaliDiscoveryHelper& helper)
{
    return helper.history().empty() ? -1 : helper.history().back().id;
}

// A click on the card of the list's row, away from its beacon.
void clickCard(QListView* list, int row)
{
    list->scrollTo(list->model()->index(row, 0));
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      rect.topLeft() + QPoint(12, rect.height() / 2));
}

int rowOf(const QAbstractItemModel& model, uint address)
{
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.index(row, 0).data(DaliBallastModel::AddressRole).toUInt() == address)
            return row;
    return -1;
}

// The card titles of the view's rows, at every level, that the delegate shortens where they are
// shown.
QStringList cutCardTitles(QAbstractItemView* view)
{
    QStringList cut;
    auto* cards = dynamic_cast<AbstractTovikItemDelegate*>(view->itemDelegate());
    if (!cards)
        return {QStringLiteral("no card delegate")};
    std::function<void(const QModelIndex&)> visit = [&](const QModelIndex& parent) {
        const QAbstractItemModel& model = *view->model();
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex index = model.index(row, 0, parent);
            QStyleOptionViewItem option;
            option.initFrom(view->viewport());
            option.widget = view;
            option.rect = view->visualRect(index);
            option.font = view->font();
            option.decorationSize = view->iconSize();
            option.state |= QStyle::State_Enabled;
            if (option.rect.isValid()) {
                const CardStyle card = cards->createItem(option, index);
                if (card.titleElided())
                    cut << card.title;
            }
            visit(index);
        }
    };
    visit(view->rootIndex());
    return cut;
}

// The steps of the road: each waits for its condition, then acts once.
struct Step
{
    const char* name;
    std::function<bool(DaliDiscoveryHelper&)> ready;
    std::function<void(DaliDiscoveryHelper&)> act;
};

// What the road reads of the simulated line: the first ballast lit (level 254), and the second
// ballast (device 1) reported at short address 11.
struct RoadLine
{
    std::function<bool()> lit;
    std::function<bool()> movedTo11;
};

// From the Patch tab to the commit and its undo, with clicks, on the DALI universe of the
// program's project whose controller is connected but not logged into.
void walkTheRoad(AppRun& run, std::uint32_t universe, const RoadLine& line)
{
    TovikAppEngine& engine = *run.app->engine();
    run.app->mainWindow()->resize(1280, 800);
    settle();
    // The Patch tab with the DALI universe picked.
    PatchWidget* patch = run.app->mainWindow()->findChild<PatchWidget*>();
    ASSERT_NE(patch, nullptr);
    clickContextTab(*run.app->mainWindow(), QStringLiteral("Patch"));
    settle();
    engineSelectionManager(engine)->selectUniverse(universe, 5);
    ASSERT_TRUE(AppRun::waitUntil(
        [&] { return enginePatchModel(engine)->universeId() == universe; }, 10000));
    ASSERT_TRUE(patch->discoverAction()->isVisible());
    ASSERT_TRUE(patch->discoverAction()->isEnabled());
    EXPECT_TRUE(patch->discoverAction()->toolTip().contains(
        QStringLiteral("Discover fixtures using DALI discovery")))
        << patch->discoverAction()->toolTip().toStdString();
    EXPECT_FALSE(patch->discoverAction()->toolTip().contains(
        QStringLiteral("Not available in this version yet.")));

    auto listOf = [](DaliDiscoveryHelper& helper) { return helper.ballastsPage()->listView(); };
    auto ballasts = [](DaliDiscoveryHelper& helper) { return helper.engine().ballastModel(); };
    const int steps = engineUndoManager(engine)->projectStack().count();
    bool lit = false;
    QStringList cutTitles;
    std::vector<Step> road{
        {"Discover on the start page",
         [](DaliDiscoveryHelper& h) {
             return currentPage(h) == DaliDiscoveryHelper::StartPage && h.nextButton()->isEnabled();
         },
         [](DaliDiscoveryHelper& h) { QTest::mouseClick(h.nextButton(), Qt::LeftButton); }},
        {"log in",
         [](DaliDiscoveryHelper& h) { return currentPage(h) == DaliDiscoveryHelper::LoginPage; },
         [](DaliDiscoveryHelper& h) {
             HelperLoginWidget* login = h.loginPage()->loginWidget();
             QTest::keyClicks(login->usernameEdit(), QStringLiteral("admin"));
             QTest::keyClicks(login->passwordEdit()->widget(), QStringLiteral("secret"));
             QTest::mouseClick(h.nextButton(), Qt::LeftButton);
         }},
        {"the list with the clash",
         [&](DaliDiscoveryHelper& h) {
             return currentPage(h) == DaliDiscoveryHelper::BallastsPage &&
                    ballasts(h)->rowCount() == 6 && ballasts(h)->isClash(5);
         },
         [&](DaliDiscoveryHelper& h) {
             // The beacon of the first card.
             QListView* list = listOf(h);
             const QModelIndex first = list->model()->index(0, 0);
             QStyleOptionViewItem option;
             option.initFrom(list->viewport());
             option.rect = list->visualRect(first);
             const CardStyle card = h.ballastsPage()->delegate()->createItem(option, first);
             for (int x = option.rect.right(); x > option.rect.left(); --x)
                 if (card.actionAt(QPointF(x, option.rect.center().y())).first == 0) {
                     QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                                       QPoint(x - 2, option.rect.center().y()));
                     break;
                 }
         }},
        {"the ballast lit on the line", [&](DaliDiscoveryHelper&) { return line.lit(); },
         [&](DaliDiscoveryHelper& h) {
             lit = h.engine().highlightAllAction()->isChecked();
             clickCard(listOf(h), 1);
         }},
        {"12 typed on the address page",
         [](DaliDiscoveryHelper& h) { return currentPage(h) == DaliDiscoveryHelper::AddressPage; },
         [](DaliDiscoveryHelper& h) {
             QSpinBox* box = h.addressPage()->spinBox();
             box->setFocus();
             box->selectAll();
             QTest::keyClicks(box, QStringLiteral("12"));
             QTest::mouseClick(h.finishButton(), Qt::LeftButton);
         }},
        {"the ballast at short address 11 on the line",
         [&](DaliDiscoveryHelper& h) {
             return currentPage(h) == DaliDiscoveryHelper::BallastsPage && line.movedTo11();
         },
         [&](DaliDiscoveryHelper& h) { clickCard(listOf(h), rowOf(*ballasts(h), 5)); }},
        {"Resolve clash",
         [](DaliDiscoveryHelper&) { return overlayButton(QStringLiteral("Resolve clash")); },
         [](DaliDiscoveryHelper&) {
             QTest::mouseClick(overlayButton(QStringLiteral("Resolve clash")), Qt::LeftButton);
         }},
        {"the clash resolved",
         [&](DaliDiscoveryHelper& h) {
             return currentPage(h) == DaliDiscoveryHelper::BallastsPage &&
                    !ballasts(h)->isClash(5) && h.ballastsPage()->addressCard()->isEnabled();
         },
         [](DaliDiscoveryHelper& h) {
             QTest::mouseClick(h.ballastsPage()->addressCard(), Qt::LeftButton);
         }},
        {"Address ballasts",
         [](DaliDiscoveryHelper&) { return overlayButton(QStringLiteral("Address ballasts")); },
         [](DaliDiscoveryHelper&) {
             QTest::mouseClick(overlayButton(QStringLiteral("Address ballasts")), Qt::LeftButton);
         }},
        {"ten ballasts listed",
         [&](DaliDiscoveryHelper& h) {
             return currentPage(h) == DaliDiscoveryHelper::BallastsPage &&
                    ballasts(h)->rowCount() == 10 && h.nextButton()->isEnabled();
         },
         [](DaliDiscoveryHelper& h) { QTest::mouseClick(h.nextButton(), Qt::LeftButton); }},
        {"the built-in types ticked",
         [](DaliDiscoveryHelper& h) {
             return currentPage(h) == DaliDiscoveryHelper::AssignTypesPage;
         },
         [&](DaliDiscoveryHelper& h) {
             auto* page = static_cast<AssignDaliBallastTypesPage*>(
                 h.page(DaliDiscoveryHelper::AssignTypesPage));
             for (QToolButton* button : page->findChildren<QToolButton*>())
                 if (button->defaultAction() == page->selectAllAction())
                     QTest::mouseClick(button, Qt::LeftButton);
             tickType(h, page->typeTree(), QString::fromLatin1(dimmableBallastName), 0);
             // The first ballast alone gets the tunable-white type.
             clickCard(page->ballastList(), rowOf(*page->ballastList()->model(), 0));
             tickType(h, page->typeTree(), QString::fromLatin1(tunableWhiteBallastName), 0);
             settle();
             cutTitles << cutCardTitles(page->ballastList()) << cutCardTitles(page->typeTree());
             // The same page in the smallest window the program is used in.
             run.app->mainWindow()->resize(1024, 768);
             settle();
             cutTitles << cutCardTitles(page->ballastList()) << cutCardTitles(page->typeTree());
             QTest::mouseClick(h.finishButton(), Qt::LeftButton);
         }},
    };
    std::size_t next = 0;
    QString lastTexts;
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        DaliDiscoveryHelper* helper = shownDaliHelper();
        if (helper && helper->getCurrentPage()) {
            QStringList texts;
            for (const QLabel* label : helper->getCurrentPage()->findChildren<QLabel*>())
                texts << label->text();
            lastTexts = texts.join(QStringLiteral(" | "));
        }
        if (!helper || next >= road.size() || !road[next].ready(*helper))
            return;
        // Acted on after this look returns: an act may open a modal overlay, and the look must
        // keep running inside it.
        const std::size_t index = next++;
        QPointer<DaliDiscoveryHelper> shown(helper);
        QTimer::singleShot(0, [&road, index, shown] {
            if (shown)
                road[index].act(*shown);
        });
    });
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [&] {
        if (TovikMessageOverlayDialog* overlay = shownOverlay())
            overlay->hide();
        if (DaliDiscoveryHelper* helper = shownDaliHelper())
            helper->reject();
    });
    driver.start();
    giveUp.start(120000);
    patch->discoverAction()->trigger();
    driver.stop();
    giveUp.stop();

    ASSERT_EQ(next, road.size()) << "stopped before: "
                                 << (next < road.size() ? road[next].name : "")
                                 << "; the page said " << lastTexts.toStdString();
    EXPECT_TRUE(lit) << "Highlight all ballasts shows checked while one is lit";
    EXPECT_TRUE(cutTitles.isEmpty())
        << "the type page cuts: " << cutTitles.join(QStringLiteral(", ")).toStdString();
    QUndoStack& stack = engineUndoManager(engine)->projectStack();
    EXPECT_EQ(stack.count(), steps + 1);
    EXPECT_EQ(stack.text(stack.count() - 1), QStringLiteral("Commit Discovered Fixtures"));
    auto patched = [&] {
        std::vector<std::uint16_t> addresses;
        const PatchRecordContainer records = PatchCache::instance()->recordsOfUniverse(universe);
        const auto range = records.universeRange(universe);
        for (auto it = range.first; it != range.second; ++it)
            addresses.push_back(it->address);
        return addresses;
    };
    EXPECT_EQ(patched().size(), 10u) << "one fixture per typed ballast";
    settle();
    EXPECT_EQ(int(enginePatchModel(engine)->entries().size()), 10) << "the patch view shows them";
    // The patch shows the built-in types: the tunable-white ballast at the first short address,
    // the dimmable one at the nine others.
    std::map<QString, int> types;
    std::set<QUuid> uuids;
    for (const PatchModel::Entry& entry : enginePatchModel(engine)->entries()) {
        const auto model = Archive::findObject<FixtureModel>(entry.fixtureModelId);
        ASSERT_TRUE(model) << "the fixture at " << entry.address << " has its type";
        EXPECT_EQ(model->spec().modelClass, ModelClassDali);
        ++types[model->spec().name];
        uuids.insert(model->spec().uuid);
        if (entry.address == 0)
            EXPECT_EQ(model->spec().name, QString::fromLatin1(tunableWhiteBallastName));
    }
    EXPECT_EQ(types, (std::map<QString, int>{{QString::fromLatin1(dimmableBallastName), 9},
                                             {QString::fromLatin1(tunableWhiteBallastName), 1}}));
    // The definitions shipped in the library folder.
    EXPECT_EQ(uuids,
              (std::set<QUuid>{QUuid(QStringLiteral("{6a1f0b52-4c3d-4e8f-9a01-1b2c3d4e5f10}")),
                               QUuid(QStringLiteral("{6a1f0b52-4c3d-4e8f-9a01-1b2c3d4e5f12}"))}));
    stack.undo();
    settle();
    EXPECT_TRUE(patched().empty());
    EXPECT_EQ(int(enginePatchModel(engine)->entries().size()), 0);
}

TEST(DaliDiscoveryRoad, DiscoverOnADaliUniverseAddressesTheBallastsAndPatchesThem)
{
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    const QString serial = QStringLiteral("6602");
    ListeningController simulated(
        serial, {QStringLiteral("--version"), QStringLiteral("2.0.3"), QStringLiteral("--rights"),
                 QStringLiteral("0"), QStringLiteral("--user"), QStringLiteral("admin:secret:7"),
                 QStringLiteral("--salt"), QString::fromLatin1(daliDiscoverySaltText),
                 QStringLiteral("--dali-line"), QStringLiteral("100:1:0"),
                 QStringLiteral("--dali-gear"), QStringLiteral("6"), QStringLiteral("--dali-clash"),
                 QStringLiteral("5"), QStringLiteral("--dali-unaddressed"), QStringLiteral("3"),
                 QStringLiteral("--dali-seed"), QStringLiteral("7")});
    const quint16 port = simulated.port();
    ASSERT_NE(port, 0) << "the simulated controller listens";
    ASSERT_TRUE(run.app->newProject());
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(run); }));
    TovikAppEngine& engine = *run.app->engine();
    endWalkthrough(engine);
    const int dbId = run.app->project()->databaseId();

    NodeController* nodes = engineNodeController(engine);
    ASSERT_NE(nodes, nullptr);
    nodes->setLoginSaltSource([] { return QByteArray::fromHex(daliDiscoverySaltText); });
    nodes->setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(port)});
    const NodeKey key(7, serial);
    ASSERT_TRUE(AppRun::waitUntil([&] { return nodes->isConnected(key); }, 20000));
    std::uint32_t universe = Archive::INVALID_OBJECT;
    {
        Archive::EditTransaction transaction(dbId);
        const std::uint32_t interfaceId = PendaxOperations::createDaliInterface();
        PendaxOperations::setDaliInterfaceController(interfaceId, 0);
        auto controller = Archive::ObjectPtr<Controller>::edit(0, dbId);
        controller->setSerialNumber(0, serial);
        controller->setDaliInterfaceId(interfaceId);
        // The controller's own line carries the interface, as the project records it on loading.
        UsageTracker::addDaliInterface(interfaceId, DaliInterfaceOwner{19, 0, 0});
        universe = UsageTracker::getDaliInterfaceUniverse(interfaceId);
        transaction.commit();
    }
    ASSERT_NE(universe, Archive::INVALID_OBJECT);

    QList<QByteArray> printed;
    auto hears = [&](const QByteArray& prefix) {
        printed << simulated.takeLines();
        return std::any_of(printed.begin(), printed.end(),
                           [&](const QByteArray& text) { return text.startsWith(prefix); });
    };
    walkTheRoad(run, universe,
                {[&] { return hears("dali-level 1 0 254"); },
                 [&] { return hears("dali-device 0 1 11 "); }});
}

// The type list's proxy over the program's own fixture library: which DALI ballast types the
// pickers' one-distinct-parameter rule would hide; the wizard lists them all.
TEST(DaliDiscoveryRoad, TheTypeListShowsEveryDaliTypeOfTheLibrary)
{
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(run.app->newProject());
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(run); }));
    TovikAppEngine& engine = *run.app->engine();
    endWalkthrough(engine);
    FixtureLibraryModelInterface* tree = engine.fixtureLibrary().libraryModel();
    ASSERT_NE(tree, nullptr);
    auto leaves = [](const QAbstractItemModel& model) {
        int count = 0;
        for (int row = 0; row < model.rowCount(); ++row)
            count += model.rowCount(model.index(row, 0));
        return count;
    };
    TovikFixtureLibraryProxyModel picker(tree->itemModel(), {ModelClassDali});
    const int pickerCount = leaves(picker);
    picker.setFilterFlag(FixtureLibrarySortFilterModel::RequireSingleDistinctParameter, false);
    const int allCount = leaves(picker);
    std::printf("DALI types of the library: %d, of which the one-parameter rule hides %d\n",
                allCount, allCount - pickerCount);
    DaliDiscoveryHelper helper(int(Archive::INVALID_OBJECT), engine, nullptr);
    const QAbstractItemModel& wizardList = *helper.engine().libraryProxy();
    EXPECT_EQ(leaves(wizardList), allCount);
    // The library as shipped offers a type for each of the common ballasts.
    std::set<QString> names;
    for (int maker = 0; maker < wizardList.rowCount(); ++maker) {
        const QModelIndex parent = wizardList.index(maker, 0);
        for (int row = 0; row < wizardList.rowCount(parent); ++row)
            names.insert(wizardList.index(row, 0, parent).data(Qt::DisplayRole).toString());
    }
    for (const char* shipped : {"Dimmable Ballast", "Switched Ballast", "Tunable White Ballast",
                                "RGB Colour Ballast", "RGBW Colour Ballast"})
        EXPECT_EQ(names.count(QString::fromLatin1(shipped)), 1u) << shipped;
}

} // namespace

// The same road with the program in a network namespace of its own and the simulated controller
// in a second one across a veth pair (needs root and iproute2, else skipped).
TEST(DaliDiscoveryRoad, TheRoadAcrossNetworkNamespaces)
{
    DaliNamespaceTesting::DaliNamespaceRun line(
        QStringLiteral("6603"),
        {QStringLiteral("--dali-gear"), QStringLiteral("6"), QStringLiteral("--dali-clash"),
         QStringLiteral("5"), QStringLiteral("--dali-unaddressed"), QStringLiteral("3"),
         QStringLiteral("--dali-seed"), QStringLiteral("7")},
        DaliNamespaceTesting::DaliNamespaceRun::Connected, false);
    if (line.skipped())
        GTEST_SKIP() << line.reason;
    ASSERT_TRUE(line.ready) << line.reason;
    endWalkthrough(*line.run->app->engine());
    const std::uint32_t universe = UsageTracker::getDaliInterfaceUniverse(line.interfaceId);
    ASSERT_NE(universe, Archive::INVALID_OBJECT);
    DaliNamespaceTesting::DaliLineLog& bus = *line.bus;
    walkTheRoad(*line.run, universe,
                {[&] {
                     bus.hear();
                     return std::any_of(bus.levels.begin(), bus.levels.end(),
                                        [](const std::array<int, 3>& level) {
                                            return level == std::array<int, 3>{1, 0, 254};
                                        });
                 },
                 [&] { return bus.shortAddress(1) == 11; }});
}
