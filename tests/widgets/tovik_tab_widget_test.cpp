// The application tab widget: pages under tabs, the corner tool bar and the current-page signal.
#include "widgets/propped_up_tool_bar.h"
#include "widgets/tovik_tab_widget.h"

#include <QAction>
#include <QPointer>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace tovik_tab_widget_test {

QTabBar* tabBarOf(TovikTabWidget& tabs)
{
    return tabs.findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
}

ProppedUpToolBar* toolBarOf(TovikTabWidget& tabs)
{
    for (QObject* child : tabs.children()) {
        if (auto* bar = dynamic_cast<ProppedUpToolBar*>(child))
            return bar;
    }
    return nullptr;
}

TEST(TovikTabWidgetTest, EmptyWidgetKeepsTheHeightOfOneToolButton)
{
    TovikTabWidget tabs;
    ProppedUpToolBar* bar = toolBarOf(tabs);
    ASSERT_NE(bar, nullptr);
    tabs.resize(300, 10);
    tabs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));
    // A tool button of the tool bar's icon size, as the style sizes it.
    QToolButton probe;
    probe.setIconSize(bar->iconSize());
    probe.setToolButtonStyle(Qt::ToolButtonIconOnly);
    probe.setIcon(QIcon(QPixmap(bar->iconSize())));
    const QSize button = probe.sizeHint();
    EXPECT_GE(bar->minimumSizeHint().height(), button.height());
    EXPECT_GE(bar->height(), button.height());
    EXPECT_GE(tabs.minimumSizeHint().height(), button.height());
}

TEST(TovikTabWidgetTest, TabsAndPagesCorrespond)
{
    TovikTabWidget tabs;
    auto* first = new QWidget;
    auto* second = new QWidget;
    auto* third = new QWidget;
    EXPECT_EQ(tabs.addTab(first, "First"), 0);
    EXPECT_EQ(tabs.addTab(third, "Third"), 1);
    EXPECT_EQ(tabs.insertTab(1, second, "Second"), 1);
    EXPECT_EQ(tabs.insertTab(99, new QWidget, "Last"), 3);
    EXPECT_EQ(tabs.indexOf(second), 1);
    EXPECT_EQ(tabs.widget(2), third);
    EXPECT_EQ(tabs.indexOf(&tabs), -1);
    EXPECT_EQ(tabBarOf(tabs)->tabText(1), "Second");

    QSignalSpy changed(&tabs, &TovikTabWidget::currentChanged);
    tabs.setCurrentWidget(third);
    EXPECT_EQ(tabs.currentWidget(), third);
    EXPECT_EQ(tabBarOf(tabs)->currentIndex(), 2);
    EXPECT_EQ(changed.count(), 1);

    QWidget stranger;
    tabs.setCurrentWidget(&stranger);
    EXPECT_EQ(tabs.currentWidget(), third);
    EXPECT_EQ(changed.count(), 1);
}

TEST(TovikTabWidgetTest, ClickOnATabSwitchesThePage)
{
    TovikTabWidget tabs;
    auto* first = new QWidget;
    auto* second = new QWidget;
    tabs.addTab(first, "First");
    tabs.addTab(second, "Second");
    tabs.resize(300, 200);
    tabs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));
    QSignalSpy changed(&tabs, &TovikTabWidget::currentChanged);
    QTabBar* bar = tabBarOf(tabs);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(1).center());
    EXPECT_EQ(tabs.currentWidget(), second);
    EXPECT_EQ(changed.count(), 1);
}

TEST(TovikTabWidgetTest, RemovingTheCurrentTabKeepsItsPage)
{
    TovikTabWidget tabs;
    auto* first = new QWidget;
    auto* second = new QWidget;
    tabs.addTab(first, "First");
    tabs.addTab(second, "Second");
    tabs.setCurrentWidget(second);
    tabs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));

    QPointer<QWidget> kept(second);
    tabs.removeTab(1);
    ASSERT_FALSE(kept.isNull());
    EXPECT_EQ(tabs.indexOf(second), -1);
    EXPECT_TRUE(qobject_cast<QStackedWidget*>(second->parentWidget()) != nullptr);
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(tabBarOf(tabs)->count(), 1);
    EXPECT_EQ(tabs.currentWidget(), first);
    EXPECT_EQ(tabBarOf(tabs)->currentIndex(), 0);
}

TEST(TovikTabWidgetTest, APageDeletedOrTakenElsewhereTakesItsTabAlong)
{
    TovikTabWidget tabs;
    auto* first = new QWidget;
    auto* second = new QWidget;
    auto* third = new QWidget;
    auto* fourth = new QWidget;
    tabs.addTab(first, "First");
    tabs.addTab(second, "Second");
    tabs.addTab(third, "Third");
    tabs.addTab(fourth, "Fourth");
    tabs.setCurrentWidget(third);
    QTabBar* bar = tabBarOf(tabs);

    delete second;
    ASSERT_EQ(bar->count(), 3);
    EXPECT_EQ(bar->tabText(0), "First");
    EXPECT_EQ(bar->tabText(1), "Third");
    EXPECT_EQ(bar->tabText(2), "Fourth");
    EXPECT_EQ(tabs.widget(1), third);
    EXPECT_EQ(bar->currentIndex(), 1);
    EXPECT_EQ(tabs.currentWidget(), third);

    // An owner that takes the current page back out of the widget.
    std::unique_ptr<QWidget> taken(third);
    third->setParent(nullptr);
    ASSERT_EQ(bar->count(), 2);
    EXPECT_EQ(bar->tabText(1), "Fourth");
    EXPECT_EQ(tabs.indexOf(fourth), 1);
    EXPECT_EQ(tabs.currentWidget(), tabs.widget(bar->currentIndex()));

    // Removing a tab in front of the current one removes exactly that tab.
    tabs.setCurrentWidget(fourth);
    tabs.removeTab(0);
    ASSERT_EQ(bar->count(), 1);
    EXPECT_EQ(bar->tabText(0), "Fourth");
    EXPECT_EQ(tabs.currentWidget(), fourth);
    delete first;
    EXPECT_EQ(bar->count(), 1);
}

TEST(TovikTabWidgetTest, NoPageMeansNoTab)
{
    TovikTabWidget tabs;
    auto* page = new QWidget;
    tabs.addTab(page, "Page");
    EXPECT_EQ(tabs.addTab(nullptr, "Nothing"), -1);
    EXPECT_EQ(tabs.insertTab(0, nullptr, "Nothing"), -1);
    ASSERT_EQ(tabBarOf(tabs)->count(), 1);
    EXPECT_EQ(tabs.widget(0), page);
    tabs.removeTab(5);
    tabs.removeTab(-1);
    EXPECT_EQ(tabBarOf(tabs)->count(), 1);
}

TEST(TovikTabWidgetTest, ActionsOfTheWidgetAppearInTheCornerToolBar)
{
    TovikTabWidget tabs;
    ProppedUpToolBar* bar = toolBarOf(tabs);
    QAction action("Refresh");
    tabs.addAction(&action);
    EXPECT_TRUE(bar->actions().contains(&action));
    EXPECT_NE(bar->widgetForAction(&action), nullptr);
    tabs.removeAction(&action);
    EXPECT_FALSE(bar->actions().contains(&action));

    auto* label = new QWidget;
    QAction* widgetAction = tabs.addToolBarWidget(label);
    EXPECT_EQ(bar->widgetForAction(widgetAction), label);
    QAction* separator = tabs.addToolBarSeparator();
    EXPECT_TRUE(bar->actions().contains(separator));
    tabs.addToolBarStretch();
    ASSERT_EQ(bar->actions().size(), 3);
    QWidget* stretch = bar->widgetForAction(bar->actions().last());
    ASSERT_NE(stretch, nullptr);
    EXPECT_EQ(stretch->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    tabs.clearToolBar();
    EXPECT_TRUE(bar->actions().isEmpty());
}

TEST(TovikTabWidgetTest, PagesHaveRoomBelowTheLine)
{
    TovikTabWidget tabs;
    auto* pages = tabs.findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->contentsMargins(), QMargins(4, 6, 4, 4));
    QTabBar* bar = tabBarOf(tabs);
    EXPECT_FALSE(bar->drawBase());
    EXPECT_FALSE(bar->expanding());
}

} // namespace tovik_tab_widget_test
