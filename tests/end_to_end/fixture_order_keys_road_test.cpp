// The effect order set by hand on the plan, in the program as main builds it, with the tools
// panel switched off on the tool bar: "+" and "-", which the editor's tip offers, step the
// selected fixture's number, and Commit keeps it.
#include "every_panel_shown.h"
#include "program_road.h"

#include "plan/fixture_order_editor.h"
#include "plan/plan_editor_engine_services.h"

#include "property_models/panels/fixture_order_widget.h"
#include "property_models/panels/fixture_property_widget.h"

#include "widgets/context_widget.h"
#include "widgets/tovik_gui.h"
#include "widgets/tovik_plan_view.h"

#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_preferences.h"
#include "appengine/tovik_selection_manager.h"

#include "model/fixture.h"

#include "archive/const_object_ptr.h"

#include "zelkor_core/containers/bitvector.h"

#include <QAction>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace EndToEnd;

// The shown button of the fixture page's "Edit effect order..." action, on the properties
// panel's tool bar; null when it does not show.
QToolButton* effectOrderButton(TovikGui& window)
{
    if (!shownWidget<FixturePropertyWidget>())
        return nullptr;
    for (auto* button : window.findChildren<QToolButton*>())
        if (button->isVisible() && button->defaultAction() &&
            button->defaultAction()->text() == QStringLiteral("Edit effect order..."))
            return button;
    return nullptr;
}

// "Edit effect order..." clicked with the fixtures selected; the editor once it runs, null when it
// does not start.
FixtureOrderEditor* startOrderEditor(TovikAppEngine& engine, TovikGui& window,
                                     const bitvector& fixtures)
{
    engineSelectionManager(engine)->selectFixtures(fixtures, 5);
    if (!AppRun::waitUntil([&] { return effectOrderButton(window) != nullptr; }))
        return nullptr;
    QTest::mouseClick(effectOrderButton(window), Qt::LeftButton);
    FixtureOrderEditor* editor = engineFixtureOrderEditor(engine);
    if (!editor || !AppRun::waitUntil([editor] { return editor->isActive(); }))
        return nullptr;
    return editor;
}

TEST(FixtureOrderKeysRoad, PlusAndMinusStepTheOrderWhileTheToolsPanelIsOff)
{
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    ProgramRoad road(run);
    std::uint32_t space = 0;
    const std::vector<std::uint32_t> fixtures = road.openSpaceWithFixtures(dimmerType(), 2, space);
    ASSERT_EQ(fixtures.size(), 2u);
    TovikAppEngine& engine = road.engine();
    TovikGui& window = *run.app->mainWindow();
    const EveryPanelShown everyPanel(engine.preferences());
    engine.preferences().action(TovikPreferences::ToolsVisible)->setChecked(false);
    settle();
    ASSERT_FALSE(window.contextPanel()->isVisible());

    const std::uint32_t fixture = fixtures.back();
    FixtureOrderEditor* editor =
        startOrderEditor(engine, window, Zelkor::makeBitvector(2000, fixture));
    ASSERT_NE(editor, nullptr);
    const int before = editor->orderOf(fixture);
    ASSERT_GE(before, 1);

    TovikPlanView* view = window.planView();
    view->setFocus();
    settle();
    QTest::keyClick(view, Qt::Key_Plus);
    QTest::keyClick(view, Qt::Key_Plus);
    QTest::keyClick(view, Qt::Key_Minus);
    EXPECT_EQ(editor->orderOf(fixture), before + 1);

    editor->commitAction()->trigger();
    ASSERT_TRUE(AppRun::waitUntil([editor] { return !editor->isActive(); }));
    EXPECT_EQ(Archive::ConstObjectPtr<Fixture>::find(fixture)->effectOrder(),
              std::uint32_t(before + 1));
    run.app->setProjectModified(false);
    run.app->closeCurrentProject();
}

// Two fixtures of different orders edited together: the editor's "Effect order" box shows none.
// A number typed there and rubbed out again, or an arrow step from the empty box, leaves each its
// own order; a number typed over the box gives both that order.
TEST(FixtureOrderKeysRoad, TheEmptyOrderBoxOfMixedOrdersSetsOnlyATypedNumber)
{
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    ProgramRoad road(run);
    std::uint32_t space = 0;
    const std::vector<std::uint32_t> fixtures = road.openSpaceWithFixtures(dimmerType(), 2, space);
    ASSERT_EQ(fixtures.size(), 2u);
    TovikAppEngine& engine = road.engine();
    TovikGui& window = *run.app->mainWindow();
    const EveryPanelShown everyPanel(engine.preferences());
    settle();

    auto both = Zelkor::makeBitvector(2000, fixtures.front());
    both.set(fixtures.back());
    FixtureOrderEditor* editor = startOrderEditor(engine, window, both);
    ASSERT_NE(editor, nullptr);
    const std::vector<int> before{editor->orderOf(fixtures.front()),
                                  editor->orderOf(fixtures.back())};
    ASSERT_NE(before[0], before[1]);
    const auto orders = [&] {
        return std::vector<int>{editor->orderOf(fixtures.front()),
                                editor->orderOf(fixtures.back())};
    };
    FixtureOrderWidget* page = nullptr;
    ASSERT_TRUE(AppRun::waitUntil([&] { return (page = shownWidget<FixtureOrderWidget>()); }));
    QSpinBox* box = page->effectOrderSpinBox();
    ASSERT_TRUE(box->cleanText().isEmpty());
    auto* edit = box->findChild<QLineEdit*>();

    box->setFocus();
    QTest::keyClicks(edit, QStringLiteral("4"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Tab);
    settle();
    EXPECT_EQ(orders(), before) << "a number typed and rubbed out";
    box->setFocus();
    QTest::keyClick(edit, Qt::Key_Up);
    QTest::keyClick(edit, Qt::Key_Tab);
    settle();
    EXPECT_EQ(orders(), before) << "a step from the empty box";

    box->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("9"));
    QTest::keyClick(edit, Qt::Key_Tab);
    settle();
    EXPECT_EQ(orders(), (std::vector<int>{9, 9}));

    editor->cancelAction()->trigger();
    ASSERT_TRUE(AppRun::waitUntil([editor] { return !editor->isActive(); }));
    run.app->setProjectModified(false);
    run.app->closeCurrentProject();
}

} // namespace
