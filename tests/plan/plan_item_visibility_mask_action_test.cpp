// The canvas filter in a tool bar over a real engine's masks: its popover lists the kinds with
// check boxes, a click on a box stores the choice, and the icon shows whether a kind is hidden.
#include "fake_scene_editor.h"
#include "plan_scene_test.h"

#include "plan/plan_item_visibility_masks.h"

#include "widgets/plan_item_visibility_mask_action.h"
#include "widgets/plan_item_visibility_mask_widget.h"

#include "model/plan_item_mask_state.h"

#include "zelkor_widgets/shrink_wrapped_list_view.h"

#include <QApplication>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace TovikPlanSceneTest {

class MaskActionTest : public PlanSceneTest
{
protected:
    PlanItemVisibilityMasks& masks() { return *enginePlanItemVisibilityMasks(*engine); }

    // Clicks the row's check box as a user does.
    static void clickCheckBox(QListView* view, int row)
    {
        const QModelIndex index = view->model()->index(row, 0);
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.rect = view->visualRect(index);
        option.features |=
            QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        option.text = index.data().toString();
        const QRect box =
            view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
    }
};

TEST_F(MaskActionTest, ThePopoverTogglesAKindAndTheIconShowsThatOneIsHidden)
{
    buildProject();
    activateWatched();
    QWidget window;
    auto* bar = new QToolBar(&window);
    auto* action = new PlanItemVisibilityMaskAction(*engine, bar);
    EXPECT_EQ(action->side(), int(Qt::TopEdge));
    bar->addAction(action);
    window.resize(400, 300);
    bar->move(0, 250);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const qint64 normalIcon = action->icon().cacheKey();

    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    PlanItemVisibilityMaskWidget* content = action->maskWidget();
    ASSERT_TRUE(content && content->isVisible());
    ShrinkWrappedListView* list = content->view();
    ASSERT_EQ(list->model(), &masks());
    ASSERT_EQ(list->model()->rowCount(), 5);
    EXPECT_GE(list->viewport()->height(), list->visualRect(list->model()->index(4, 0)).bottom())
        << "every row shows without scrolling";

    clickCheckBox(list, 1);
    EXPECT_EQ(Archive::ConstObjectPtr<PlanItemMaskState>::find(14)->hiddenKinds(),
              std::set<std::uint32_t>{50});
    EXPECT_NE(action->icon().cacheKey(), normalIcon) << "the active icon";
    EXPECT_FALSE(scene().stationItem(0)->isVisible());

    clickCheckBox(list, 1);
    EXPECT_TRUE(Archive::ConstObjectPtr<PlanItemMaskState>::find(14)->hiddenKinds().empty());
    EXPECT_EQ(action->icon().cacheKey(), normalIcon);

    // A disabled row (one shown scene for three spaces) cannot be toggled.
    clickCheckBox(list, 2);
    EXPECT_TRUE(Archive::ConstObjectPtr<PlanItemMaskState>::find(14)->hiddenKinds().empty());

    // A style change is handled by the widget itself.
    QEvent styleChange(QEvent::StyleChange);
    EXPECT_TRUE(QApplication::sendEvent(content, &styleChange));
}

} // namespace TovikPlanSceneTest
