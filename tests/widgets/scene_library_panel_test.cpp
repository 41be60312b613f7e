// The scene library of the painter panel over a recording scene painter: the three tiles, the
// Dynamic and Timeline tiles hidden only while their feature is Disabled, a click that arms, a
// second that disarms and another that re-arms, the drag handed to the painter with the view as
// source, and the armed tile drawn selected without a focus frame.
#include "recording_scene_painter.h"
#include "support/kind_table_database.h"
#include "support/settings_sandbox.h"

#include "widgets/scene_library_delegate.h"
#include "widgets/scene_library_proxy_model.h"
#include "widgets/scene_library_view.h"
#include "widgets/scene_library_widget.h"
#include "widgets/scene_painter_access.h"

#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/gui_features_manager.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/usage_tracker.h"

#include "model/gui_features.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace scene_library_panel_test {

using PainterPanelTest::RecordingScenePainter;

// The feature answers read the usage records of an open project.
class SceneLibraryPanelTest : public KindTableDatabaseTest
{
protected:
    void SetUp() override
    {
        KindTableDatabaseTest::SetUp();
        edit([] { UsageTracker::activateProject(); });
        useTemporarySettings();
        EngineServiceFactories::set(ScenePainterAccess::member, [this](TovikAppEngine&) {
            auto service = std::make_unique<RecordingScenePainter>();
            painter = service.get();
            return std::unique_ptr<EngineService>(std::move(service));
        });
        engine = std::make_unique<TovikAppEngine>(nullptr, nullptr);
        setFeatures({});
        panel = std::make_unique<SceneLibraryWidget>(*engine);
        panel->resize(300, 400);
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    }

    void TearDown() override
    {
        panel.reset();
        engine.reset();
        EngineServiceFactories::clearAll();
        KindTableDatabaseTest::TearDown();
    }

    // Every feature on Auto, then the given states.
    void setFeatures(std::initializer_list<std::pair<int, int>> states)
    {
        GuiFeatures features;
        for (int i = 0; i < GuiFeatureCount; ++i)
            features.setState(i, GuiFeatures::Auto);
        for (const auto& [feature, state] : states)
            features.setState(feature, state);
        engine->guiFeaturesManager().update(features);
    }

    SceneLibraryView* view() const { return panel->view(); }
    QAbstractItemModel* tiles() const { return view()->model(); }
    QStringList names() const
    {
        QStringList shown;
        for (int row = 0; row < tiles()->rowCount(); ++row)
            shown << tiles()->index(row, 0).data().toString();
        return shown;
    }
    int rowOf(const QString& name) const { return int(names().indexOf(name)); }
    QPoint centreOf(int row) const { return view()->visualRect(tiles()->index(row, 0)).center(); }
    void clickTile(const QString& name)
    {
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, centreOf(rowOf(name)));
    }
    // The state a tile's card is drawn with; the view marks its current row as focused.
    QStyle::State tileState(int row, bool current = true) const
    {
        auto* delegate = static_cast<SceneLibraryDelegate*>(view()->itemDelegate());
        QStyleOptionViewItem option;
        option.initFrom(view());
        option.rect = view()->visualRect(tiles()->index(row, 0));
        option.state &= ~QStyle::State_HasFocus;
        if (current)
            option.state |= QStyle::State_HasFocus;
        return delegate->createItem(option, tiles()->index(row, 0)).state;
    }

    RecordingScenePainter* painter = nullptr;
    std::unique_ptr<TovikAppEngine> engine;
    std::unique_ptr<SceneLibraryWidget> panel;
};

TEST_F(SceneLibraryPanelTest, DisabledFeaturesHideTheirTilesAndAutoOrEnabledShowThem)
{
    const QStringList all = {QStringLiteral("Static Scene"), QStringLiteral("Dynamic Scene"),
                             QStringLiteral("Timeline")};
    EXPECT_EQ(names(), all);
    struct Case
    {
        int dynamicState;
        int timelineState;
        QStringList shown;
    };
    const Case cases[] = {
        {GuiFeatures::Disabled, GuiFeatures::Auto, {all[0], all[2]}},
        {GuiFeatures::Auto, GuiFeatures::Disabled, {all[0], all[1]}},
        {GuiFeatures::Disabled, GuiFeatures::Disabled, {all[0]}},
        {GuiFeatures::Enabled, GuiFeatures::Enabled, all},
    };
    for (const Case& c : cases) {
        setFeatures({{SceneLibraryProxyModel::dynamicSceneFeature, c.dynamicState},
                     {SceneLibraryProxyModel::timelineSceneFeature, c.timelineState}});
        EXPECT_EQ(names(), c.shown) << c.dynamicState << " " << c.timelineState;
    }
}

TEST_F(SceneLibraryPanelTest, AClickArmsASecondDisarmsAndAnotherTypeReArms)
{
    clickTile(QStringLiteral("Timeline"));
    clickTile(QStringLiteral("Timeline"));
    clickTile(QStringLiteral("Timeline"));
    clickTile(QStringLiteral("Static Scene"));
    EXPECT_EQ(painter->calls, (std::vector<std::string>{"set 2", "set 255", "set 2", "set 0"}));
}

TEST_F(SceneLibraryPanelTest, TheArmedTileIsDrawnSelectedAndNoTileShowsFocus)
{
    clickTile(QStringLiteral("Dynamic Scene"));
    for (int row = 0; row < tiles()->rowCount(); ++row) {
        EXPECT_FALSE(tileState(row).testFlag(QStyle::State_HasFocus)) << row;
        EXPECT_EQ(tileState(row).testFlag(QStyle::State_Selected),
                  row == rowOf(QStringLiteral("Dynamic Scene")))
            << row;
    }
}

TEST_F(SceneLibraryPanelTest, ATileReachedWithTheKeyboardShowsItsFocus)
{
    QApplication::setActiveWindow(panel.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    QTest::keyClick(panel.get(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), view());
    QTest::keyClick(view(), Qt::Key_Down);
    const int current = view()->currentIndex().row();
    ASSERT_EQ(current, 1);
    for (int row = 0; row < tiles()->rowCount(); ++row)
        EXPECT_EQ(tileState(row, row == current).testFlag(QStyle::State_HasFocus), row == current)
            << row;
    // Return acts on the tile that shows the focus.
    QTest::keyClick(view(), Qt::Key_Return);
    EXPECT_EQ(painter->calls, (std::vector<std::string>{"set 1"}));
}

TEST_F(SceneLibraryPanelTest, ADragOfATileIsHandedToThePainter)
{
    const int row = rowOf(QStringLiteral("Dynamic Scene"));
    QTest::mousePress(view()->viewport(), Qt::LeftButton, {}, centreOf(row));
    const QPoint target = centreOf(row) + QPoint(0, 3 * QApplication::startDragDistance());
    QMouseEvent move(QEvent::MouseMove, target, view()->viewport()->mapToGlobal(target),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view()->viewport(), &move);
    QApplication::sendEvent(view()->viewport(), &move);
    QTest::mouseRelease(view()->viewport(), Qt::LeftButton, {}, target);
    ASSERT_FALSE(painter->calls.empty());
    EXPECT_EQ(painter->calls.front(), "drag 1");
    EXPECT_EQ(painter->dragSource, view());
}

} // namespace scene_library_panel_test
