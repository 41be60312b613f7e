// The KiNET pages of the configure-outputs helper on an activated engine with a real project:
// the outputs list (title, delete questions, address edit), adding from the library, the first
// "From network" straight to the discovery page, and adding discovered supplies with the
// messages for stale selections. The discovered table is the engine's member 6, filled here with
// the records the discovery worker would post.
#include "configure_outputs_helper_test.h"

#include "helpers/add_discovered_kinet_outputs_page.h"
#include "helpers/add_kinet_outputs_from_library_page.h"
#include "helpers/create_kinet_outputs_page.h"
#include "helpers/discover_kinet_outputs_page.h"
#include "helpers/kinet_outputs_page.h"
#include "helpers/kinet_power_supply_list_model.h"

#include "models/item_model_engine_services.h"

#include "network/discovered_kinet_power_supplies.h"

#include "commands/create_kinet_power_supplies_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "widgets/card_button.h"
#include "widgets/object_view_widget.h"
#include "widgets/tovik_title_label.h"

#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_kinet_power_supply_model.h"
#include "appengine/usage_tracker.h"
#include "fixture_library/kinet_power_supply_library.h"

#include "model/kinet_power_supply.h"
#include "model/universe.h"

#include "archive/array_transponder.h"
#include "archive/object_iterator.h"

#include "support/event_wait.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace ConfigureOutputsTest {
namespace {

constexpr std::uint32_t hallAddress = 0x0A000005u;  // 10.0.0.5
constexpr std::uint32_t lobbyAddress = 0x0A000006u; // 10.0.0.6

class KinetPagesTest : public HelperFixture
{
protected:
    void SetUp() override
    {
        HelperFixture::SetUp();
        TovikAppEngine* owner = engine.get();
        kinetWatch = std::make_unique<Archive::ArrayTransponder>(21, project->databaseId());
        kinetWatch->callback = [owner](const Archive::ArrayChangeSignal& signal) {
            owner->onKinetPowerSuppliesChanged(signal);
        };
        discovered =
            engine->serviceAs<DiscoveredKinetPowerSupplies>(DiscoveredKinetPowerSupplies::member);
        ASSERT_NE(discovered, nullptr);
    }
    void TearDown() override
    {
        kinetWatch.reset();
        HelperFixture::TearDown();
    }
    void registerServices() override
    {
        HelperFixture::registerServices();
        registerItemModelEngineServices();
        EngineServiceFactories::set(DiscoveredKinetPowerSupplies::member, [](TovikAppEngine& e) {
            return std::unique_ptr<EngineService>(
                std::make_unique<DiscoveredKinetPowerSupplies>(e.kinetPowerSupplyLibrary()));
        });
    }

    // A supply of a two-port library type answering from the address.
    void discover(std::uint32_t address, const QByteArray& name)
    {
        const QModelIndex type = engine->kinetPowerSupplyLibrary().index(twoPortRow(), 0);
        KiNETAPI::DiscoveryReport report;
        report.kind = KiNETAPI::DiscoveryReport::SupplyFound;
        report.address = address;
        report.number = 2;
        report.value64 = std::uint64_t(firstCodeOf(type)) << 16;
        report.text1 = "M:Maker D:Thing #:1";
        report.text2 = name;
        discovered->applyRecord(report);
    }
    int twoPortRow() const
    {
        const KinetPowerSupplyLibrary& library = engine->kinetPowerSupplyLibrary();
        for (int row = 0; row < library.rowCount(); ++row)
            if (library.index(row, 0).data(KinetPowerSupplyLibrary::PortCountRole).toUInt() == 2 &&
                firstCodeOf(library.index(row, 0)) != 0)
                return row;
        return -1;
    }
    std::uint16_t firstCodeOf(const QModelIndex& type) const
    {
        const KinetPowerSupplyLibrary& library = engine->kinetPowerSupplyLibrary();
        for (std::uint32_t code = 1; code < 0x10000; ++code)
            if (library.indexForSerial(std::uint16_t(code)) == type)
                return std::uint16_t(code);
        return 0;
    }
    static int count(Archive::ArrayId kind)
    {
        int n = 0;
        if (kind == 21) {
            for (Archive::ObjectIterator<KinetPowerSupply> it; it.next();)
                ++n;
        } else {
            for (Archive::ObjectIterator<Universe> it; it.next();)
                n += it.get()->address().type() == OutputDriverType::Kinet;
        }
        return n;
    }
    KinetOutputsPage* outputs() const { return helper->kinetOutputsPage(); }
    void openKinetList()
    {
        openHelper();
        clickCard(8);
        ASSERT_EQ(currentId(), ConfigureOutputsHelper::KinetPageId);
    }
    void addFromLibrary(int quantity)
    {
        outputs()->addAction()->trigger();
        ASSERT_EQ(currentId(), ConfigureOutputsHelper::CreateKinetPageId);
        auto* menu = static_cast<HelperMenuPage*>(helper->getCurrentPage());
        QTest::mouseClick(
            menu->optionButton(QVariant::fromValue(CreateKinetOutputsPage::FromLibrary)),
            Qt::LeftButton);
        ASSERT_EQ(currentId(), ConfigureOutputsHelper::AddKinetFromLibraryPageId);
        AddKinetOutputsFromLibraryPage* page = helper->addKinetFromLibraryPage();
        EXPECT_EQ(page->quantityBox()->value(), 1);
        EXPECT_EQ(helper->finishButton()->text(), QStringLiteral("Add"));
        const int row = twoPortRow();
        const QString name =
            engine->kinetPowerSupplyLibrary().index(row, 0).data(Qt::DisplayRole).toString();
        page->typeBox()->setCurrentIndex(page->typeBox()->findText(name));
        page->quantityBox()->setValue(quantity);
        clickFinish();
    }

    DiscoveredKinetPowerSupplies* discovered = nullptr;
    std::unique_ptr<Archive::ArrayTransponder> kinetWatch;
};

TEST_F(KinetPagesTest, TitleDeleteActionAndFiveFromTheLibraryInOneStep)
{
    openKinetList();
    EXPECT_EQ(outputs()->titleLabel()->text(), QStringLiteral("There are no KiNET outputs"));
    EXPECT_FALSE(outputs()->deleteAction()->isVisible());
    EXPECT_TRUE(outputs()->addAction()->isVisible());
    EXPECT_TRUE(outputs()->settingsAction()->isVisible());

    QUndoStack& undo = helper->undoManager()->undoStack();
    const int steps = undo.count();
    addFromLibrary(5);
    EXPECT_EQ(currentId(), ConfigureOutputsHelper::KinetPageId);
    EXPECT_TRUE(helper->isVisible());
    EXPECT_EQ(count(21), 5);
    EXPECT_EQ(count(30), 10);
    EXPECT_EQ(undo.count(), steps + 1);
    EXPECT_EQ(outputs()->titleLabel()->text(), QStringLiteral("KiNET Outputs"));
    EXPECT_TRUE(outputs()->deleteAction()->isVisible());
    EXPECT_FALSE(outputs()->deleteAction()->isEnabled());

    // The quantity is back to 1 on the next visit.
    outputs()->addAction()->trigger();
    auto* menu = static_cast<HelperMenuPage*>(helper->getCurrentPage());
    QTest::mouseClick(menu->optionButton(QVariant::fromValue(CreateKinetOutputsPage::FromLibrary)),
                      Qt::LeftButton);
    EXPECT_EQ(helper->addKinetFromLibraryPage()->quantityBox()->value(), 1);
    EXPECT_EQ(helper->addKinetFromLibraryPage()->quantityBox()->maximum(), 100);
    EXPECT_EQ(helper->addKinetFromLibraryPage()->quantityBox()->minimum(), 1);
}

TEST_F(KinetPagesTest, DeletingAsksWithTheSupplyOrTheCount)
{
    openKinetList();
    addFromLibrary(3);
    ASSERT_EQ(count(21), 3);
    QAbstractItemView* view = outputs()->listWidget()->view();
    const QString typeName =
        engine->kinetPowerSupplyModel().index(0, 1).data(Qt::DisplayRole).toString();

    view->selectionModel()->select(view->model()->index(0, 0), QItemSelectionModel::Select);
    EXPECT_TRUE(outputs()->deleteAction()->isEnabled());
    OverlaySeen one;
    answerNextOverlay(QStringLiteral("Cancel"), one);
    outputs()->deleteAction()->trigger();
    EXPECT_TRUE(one.texts.contains(QStringLiteral("Delete an output")));
    EXPECT_TRUE(one.texts.contains(QStringLiteral("Do you want to delete %1?").arg(typeName)));
    EXPECT_EQ(one.buttons, (QStringList{QStringLiteral("Cancel"), QStringLiteral("Delete")}));
    EXPECT_EQ(count(21), 3);

    view->selectAll();
    OverlaySeen all;
    answerNextOverlay(QStringLiteral("Delete"), all);
    outputs()->deleteAction()->trigger();
    EXPECT_TRUE(all.texts.contains(QStringLiteral("Delete outputs")));
    EXPECT_TRUE(all.texts.contains(QStringLiteral("Do you want to delete 3 power supplies?")));
    EXPECT_EQ(count(21), 0);
    EXPECT_EQ(count(30), 0);
    EXPECT_EQ(outputs()->titleLabel()->text(), QStringLiteral("There are no KiNET outputs"));
}

TEST_F(KinetPagesTest, EditingAnAddressInTheListPushesTheAddressCommand)
{
    openKinetList();
    addFromLibrary(1);
    TovikKinetPowerSupplyModel& model = engine->kinetPowerSupplyModel();
    const int before = projectStack().count() + helper->undoManager()->undoStack().count();
    ASSERT_TRUE(model.setData(model.index(0, 3), uint(hallAddress), Qt::EditRole));
    EXPECT_EQ(model.index(0, 3).data().toString(), QStringLiteral("10.0.0.5"));
    EXPECT_GT(projectStack().count() + helper->undoManager()->undoStack().count(), before);
    EXPECT_TRUE(UsageTracker::isKinetPowerSupplyAddressUsed(hallAddress));
}

TEST_F(KinetPagesTest, TheFirstFromNetworkGoesStraightToTheDiscoveryPage)
{
    openKinetList();
    outputs()->addAction()->trigger();
    auto* menu = static_cast<HelperMenuPage*>(helper->getCurrentPage());
    EXPECT_EQ(menu->optionButton(QVariant::fromValue(CreateKinetOutputsPage::FromNetwork))->text(),
              QStringLiteral("From network"));
    QTest::mouseClick(menu->optionButton(QVariant::fromValue(CreateKinetOutputsPage::FromNetwork)),
                      Qt::LeftButton);
    // The test harness is confined to loopback: no interfaces, so the discovery ends at once and
    // the page completes back to the list of discovered supplies.
    ASSERT_TRUE(eventsUntil(
        [&] { return currentId() == ConfigureOutputsHelper::AddDiscoveredKinetPageId; }));
    bool sawDiscoveryPage = false;
    for (const auto& entry : helper->history())
        sawDiscoveryPage =
            sawDiscoveryPage || entry.id == ConfigureOutputsHelper::DiscoverKinetPageId;
    EXPECT_EQ(int(helper->page(ConfigureOutputsHelper::DiscoverKinetPageId)->buttonMask()), 1);
    AddDiscoveredKinetOutputsPage* page = helper->addDiscoveredKinetPage();
    EXPECT_EQ(page->titleLabel()->text(),
              QStringLiteral("No KiNET power supplies discovered on network"));
    EXPECT_TRUE(page->refreshAction()->isEnabled());
    EXPECT_EQ(page->refreshAction()->text(), QStringLiteral("Refresh"));
    EXPECT_FALSE(helper->finishButton()->isEnabled());
}

TEST_F(KinetPagesTest, DiscoveredSuppliesAreAddedAndThoseInUseAreGreyedUntilDeleted)
{
    discover(hallAddress, "Hall");
    discover(lobbyAddress, "Lobby");
    openKinetList();
    outputs()->addAction()->trigger();
    auto* menu = static_cast<HelperMenuPage*>(helper->getCurrentPage());
    QTest::mouseClick(menu->optionButton(QVariant::fromValue(CreateKinetOutputsPage::FromNetwork)),
                      Qt::LeftButton);
    // With rows in the table the list shows at once.
    ASSERT_EQ(currentId(), ConfigureOutputsHelper::AddDiscoveredKinetPageId);
    AddDiscoveredKinetOutputsPage* page = helper->addDiscoveredKinetPage();
    EXPECT_EQ(page->titleLabel()->text(), QStringLiteral("2 KiNET power supply(s) discovered."));
    QListView* view = page->listView();
    EXPECT_EQ(view->model()->index(0, 0).data(KinetRoleToColumnMapper::AddressRole).toString(),
              QStringLiteral("10.0.0.5"));
    view->selectAll();
    EXPECT_TRUE(page->isValid());
    EXPECT_TRUE(helper->finishButton()->isEnabled());
    clickFinish();
    EXPECT_EQ(currentId(), ConfigureOutputsHelper::KinetPageId);
    EXPECT_EQ(count(21), 2);
    EXPECT_EQ(count(30), 4);
    std::set<QString> names;
    for (Archive::ObjectIterator<KinetPowerSupply> it; it.next();)
        names.insert(it.get()->name());
    EXPECT_EQ(names, (std::set<QString>{QStringLiteral("Hall"), QStringLiteral("Lobby")}));

    // Both rows are in use now: greyed and not selectable.
    const int hall = discovered->rowOfAddress(hallAddress);
    EXPECT_EQ(discovered->flags(discovered->index(hall, 0)), Qt::NoItemFlags);
    EXPECT_EQ(view->model()->flags(view->model()->index(hall, 0)), Qt::NoItemFlags);

    // Deleting the supply at the hall's address makes its row selectable again.
    QAbstractItemView* list = outputs()->listWidget()->view();
    for (int row = 0; row < list->model()->rowCount(); ++row)
        if (list->model()->index(row, 3).data().toString() == QStringLiteral("10.0.0.5"))
            list->selectionModel()->select(list->model()->index(row, 0),
                                           QItemSelectionModel::Select);
    OverlaySeen seen;
    answerNextOverlay(QStringLiteral("Delete"), seen);
    outputs()->deleteAction()->trigger();
    EXPECT_EQ(count(21), 1);
    EXPECT_EQ(discovered->flags(discovered->index(hall, 0)),
              Qt::ItemIsSelectable | Qt::ItemIsEnabled);
}

TEST_F(KinetPagesTest, StaleSelectionsAreReported)
{
    discover(hallAddress, "Hall");
    KiNETAPI::DiscoveryReport portless;
    portless.kind = KiNETAPI::DiscoveryReport::SupplyFound;
    portless.address = lobbyAddress;
    portless.value64 = 0xFFFEull << 16;
    portless.text1 = "M:a D:Unknown #:1";
    discovered->applyRecord(portless);
    openKinetList();
    outputs()->addAction()->trigger();
    auto* menu = static_cast<HelperMenuPage*>(helper->getCurrentPage());
    QTest::mouseClick(menu->optionButton(QVariant::fromValue(CreateKinetOutputsPage::FromNetwork)),
                      Qt::LeftButton);
    AddDiscoveredKinetOutputsPage* page = helper->addDiscoveredKinetPage();
    QListView* view = page->listView();
    view->selectAll();
    // Only the hall is selectable; then a supply of the project takes its address before the
    // table has heard of it (the view drops rows that become unselectable from the selection).
    ASSERT_EQ(view->selectionModel()->selectedIndexes().size(), 1);
    kinetWatch.reset();
    KinetPowerSupplyRecord record;
    record.type = KinetPowerSupplyType(QStringLiteral("Other"), 1, 1, false);
    record.ipAddress = hallAddress;
    auto command = std::make_unique<CreateKinetPowerSuppliesCommand>(
        *engine, std::set<KinetPowerSupplyRecord>{record});
    ASSERT_TRUE(engineUndoManager(*engine)->push(command));
    ASSERT_EQ(count(21), 1);
    ASSERT_EQ(view->selectionModel()->selectedIndexes().size(), 1);
    OverlaySeen seen;
    answerNextOverlay(QStringLiteral("Ok"), seen);
    EXPECT_FALSE(page->addSelected());
    EXPECT_TRUE(
        seen.texts.contains(QStringLiteral("Some of the power supply IP addresses are in use.")));
    EXPECT_EQ(count(21), 1);
}

} // namespace
} // namespace ConfigureOutputsTest
