// The panel slots: no panel without a factory, the installed factory's panel with the parent it
// was given, uninstalling; the context panel's Patch tab takes the installed page and keeps its
// placeholder without one; hooks reach only panels implementing them.
#include "panel_engine_test.h"

#include "widgets/panel_factories.h"
#include "widgets/placeholder_widget.h"
#include "widgets/selection_context_widget.h"
#include "widgets/tovik_tab_widget.h"

#include "zelkor_core/app/archive_object_event.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

class HookedPanel : public QLabel, public PanelHooks
{
public:
    void onSelectionChanged(const IdChangeSet&, const IdChangeSet&) override { ++selections; }
    void onProjectOpened() override { ++opened; }
    void onProjectClosed() override { ++closed; }
    void onObjectCreated(Archive::ArrayId arrayId, Archive::ObjectId objectId) override
    {
        created.emplace_back(arrayId, objectId);
    }
    int selections = 0;
    int opened = 0;
    int closed = 0;
    std::vector<std::pair<Archive::ArrayId, Archive::ObjectId>> created;
};

class PanelFactoriesTest : public PanelTest::PanelEngineTest
{
protected:
    void TearDown() override
    {
        installPanelFactory(PanelSlot::Browser, {});
        installPanelFactory(PanelSlot::PatchTab, {});
        PanelTest::PanelEngineTest::TearDown();
    }

    QWidget* tabPage(SelectionContextWidget& context, int tab) const
    {
        auto* tabs =
            context.findChild<TovikTabWidget*>(QStringLiteral("selectionContextTabWidget"));
        return tabs ? tabs->widget(tab) : nullptr;
    }
};

TEST_F(PanelFactoriesTest, ASlotBuildsItsInstalledFactorysPanelOnly)
{
    QWidget parent;
    EXPECT_EQ(createPanel(PanelSlot::Browser, *engine, &parent), nullptr);
    installPanelFactory(PanelSlot::Browser,
                        [](TovikAppEngine&, QWidget* into) { return new QLabel(into); });
    QWidget* panel = createPanel(PanelSlot::Browser, *engine, &parent);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parentWidget(), &parent);
    EXPECT_EQ(createPanel(PanelSlot::NetworkTab, *engine, &parent), nullptr);
    installPanelFactory(PanelSlot::Browser, {});
    EXPECT_EQ(createPanel(PanelSlot::Browser, *engine, &parent), nullptr);
}

TEST_F(PanelFactoriesTest, ThePatchTabTakesTheInstalledPageAndHearsSelections)
{
    {
        SelectionContextWidget plain(*engine);
        EXPECT_NE(dynamic_cast<PlaceholderWidget*>(tabPage(plain, 1)), nullptr);
    }
    HookedPanel* page = nullptr;
    installPanelFactory(PanelSlot::PatchTab, [&page](TovikAppEngine&, QWidget*) {
        page = new HookedPanel;
        return page;
    });
    SelectionContextWidget context(*engine);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(tabPage(context, 1), page);
    context.onSelectionChanged(IdChangeSet(), IdChangeSet());
    EXPECT_EQ(page->selections, 1);
}

TEST_F(PanelFactoriesTest, TheNetworkTabHearsTheProjectAndTheFirstCreatedObject)
{
    HookedPanel* page = nullptr;
    installPanelFactory(PanelSlot::NetworkTab, [&page](TovikAppEngine&, QWidget*) {
        page = new HookedPanel;
        return page;
    });
    SelectionContextWidget context(*engine);
    installPanelFactory(PanelSlot::NetworkTab, {});
    ASSERT_NE(page, nullptr);
    context.onProjectOpened();
    bitvector ids(100);
    ids.set(7);
    ids.set(9);
    context.onObjectCreated(ArchiveObjectEvent(QEvent::User, 18, ids));
    context.onObjectCreated(ArchiveObjectEvent(QEvent::User, 18, bitvector(100)));
    context.onProjectClosed();
    EXPECT_EQ(page->opened, 1);
    EXPECT_EQ(page->closed, 1);
    EXPECT_EQ(page->created,
              (std::vector<std::pair<Archive::ArrayId, Archive::ObjectId>>{{18, 7}}));
}

TEST(PanelHooks, ReachOnlyPanelsThatImplementThem)
{
    HookedPanel hooked;
    QLabel plain;
    int calls = 0;
    const auto hook = [&calls](PanelHooks& hooks) {
        ++calls;
        hooks.onProjectOpened();
        hooks.onSelectionChanged(IdChangeSet(), IdChangeSet());
    };
    notifyPanel(&hooked, hook);
    notifyPanel(&plain, hook);
    notifyPanel(nullptr, hook);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(hooked.selections, 1);
}

} // namespace
