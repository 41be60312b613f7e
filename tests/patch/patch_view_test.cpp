#include "patch_test.h"

#include "patch/patch_view.h"

#include "model/object_display_names.h"

#include "zelkor_widgets/cursor_position_source.h"

#include <QAction>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

namespace PatchTest {

namespace {

class PatchViewTest : public PatchEngineTest
{
protected:
    void SetUp() override
    {
        PatchEngineTest::SetUp();
        view = std::make_unique<PatchView>(*engine);
        view->resize(8 * 58 + 20, 6 * 44);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    void TearDown() override
    {
        view.reset();
        PatchEngineTest::TearDown();
    }

    // The centre of the channel's cell in viewport coordinates.
    QPoint centreOf(int channel) const { return view->rectForChannel(channel).center(); }
    void click(int channel, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, centreOf(channel));
    }

    std::unique_ptr<PatchView> view;
};

TEST_F(PatchViewTest, GeometryAtScaleOne)
{
    model->setUniverse(emptyUniverse());
    EXPECT_EQ(view->gridGeometry().cellHeight, 44);
    EXPECT_EQ(view->gridGeometry().cellWidth, 58);
    EXPECT_EQ(view->sizeHint(), QSize(232, 176));
    EXPECT_EQ(view->minimumSizeHint(), QSize(232, 176));
    EXPECT_EQ(view->gridGeometry().columns, 8);
    EXPECT_EQ(view->channelAt(QPoint(-1, 0)), -1);
    EXPECT_EQ(view->channelAt(QPoint(58 * 8, 0)), -1);
    EXPECT_EQ(view->channelAt(QPoint(58 + 1, 44 + 1)), 9);
    EXPECT_EQ(view->rectForChannel(9), QRect(58, 44, 58, 44));
}

TEST_F(PatchViewTest, DaliShowsSixtyFourCellsAndDmxRelayoutsAndClearsTheSelection)
{
    const std::uint32_t dali = universeOf(OutputDriverType::Dali);
    const std::uint32_t dmx = emptyUniverse();
    patchedFixture(8, dmx, 1);
    model->setUniverse(dali);
    EXPECT_EQ(view->gridGeometry().channelCount, 64);
    EXPECT_EQ(view->gridGeometry().contentHeight, 8 * 44);
    EXPECT_EQ(view->channelAt(QPoint(1, 8 * 44 + 1)), -1);
    model->setUniverse(dmx);
    EXPECT_EQ(view->gridGeometry().channelCount, 512);
    EXPECT_EQ(view->gridGeometry().contentHeight, 64 * 44);
    click(3);
    EXPECT_TRUE(view->selection().test(0));
    EXPECT_TRUE(view->actions().unpatchAction->isEnabled());
    model->setUniverse(dali);
    EXPECT_FALSE(view->selection().any());
    EXPECT_FALSE(view->actions().unpatchAction->isEnabled());
    EXPECT_FALSE(view->actions().selectAllAction->isEnabled());
}

TEST_F(PatchViewTest, ToolTipShowsAddressNameAndType)
{
    const std::uint32_t universe = emptyUniverse();
    const Archive::ObjectId fixture = patchedFixture(8, universe, 17);
    model->setUniverse(universe);
    // The tip's area is the drawn shape, so the view paints first as it would under the pointer.
    view->viewport()->repaint();
    const QPoint at = centreOf(18);
    QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(view->viewport(), &help);
    const QStringList lines = QToolTip::text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Address: 17"));
    EXPECT_EQ(lines[1], QStringLiteral("Name: ") + fixtureDisplayName(fixture));
    EXPECT_EQ(lines[2], QStringLiteral("Type: Model 108"));
    QToolTip::hideText();
}

TEST_F(PatchViewTest, DeleteAndUnpatchPushOneCommandOnlyWithASelection)
{
    const std::uint32_t universe = emptyUniverse();
    const Archive::ObjectId fixture = patchedFixture(8, universe, 1);
    patchedFixture(4, universe, 9);
    model->setUniverse(universe);
    const int before = stack().count();
    view->setFocus();
    QTest::keyClick(view.get(), Qt::Key_Delete);
    EXPECT_EQ(stack().count(), before);

    click(2);
    QTest::keyClick(view.get(), Qt::Key_Delete);
    ASSERT_EQ(stack().count(), before + 1);
    EXPECT_EQ(stack().text(stack().count() - 1), QStringLiteral("Unpatch Fixtures"));
    processEvents();
    engine->afterArchiveEdit();
    EXPECT_FALSE(PatchCache::instance()->hasRecords(fixture));
    ASSERT_EQ(model->entries().size(), 1u);

    click(9);
    view->actions().unpatchAction->trigger();
    EXPECT_EQ(stack().count(), before + 2);
}

TEST_F(PatchViewTest, SelectAllControlAndShiftClicks)
{
    const std::uint32_t universe = emptyUniverse();
    patchedFixture(8, universe, 1);
    patchedFixture(4, universe, 9);
    patchedFixture(3, universe, 41);
    model->setUniverse(universe);
    click(0);
    click(40, Qt::ShiftModifier);
    EXPECT_EQ(view->selection().count(), 3u);
    click(10, Qt::ControlModifier);
    EXPECT_EQ(view->selection().count(), 2u);
    EXPECT_FALSE(view->selection().test(1));
    click(20);
    EXPECT_FALSE(view->selection().any());
    QTest::keyClick(view.get(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(view->selection().count(), 3u);
    EXPECT_EQ(model->selectedRows(), (std::vector<int>{0, 1, 2}));
}

TEST_F(PatchViewTest, ShortcutOverrideTakesSelectAllDeleteAndBackspace)
{
    const std::pair<int, Qt::KeyboardModifiers> cases[] = {{Qt::Key_A, Qt::ControlModifier},
                                                           {Qt::Key_Delete, Qt::NoModifier},
                                                           {Qt::Key_Backspace, Qt::NoModifier}};
    for (const auto& [key, modifiers] : cases) {
        QKeyEvent event(QEvent::ShortcutOverride, key, modifiers);
        event.ignore();
        QCoreApplication::sendEvent(view.get(), &event);
        EXPECT_TRUE(event.isAccepted()) << key;
    }
    QKeyEvent other(QEvent::ShortcutOverride, Qt::Key_B, Qt::NoModifier);
    other.ignore();
    QCoreApplication::sendEvent(view.get(), &other);
    EXPECT_FALSE(other.isAccepted());
}

TEST_F(PatchViewTest, HeldButtonNearTheBottomEdgeScrollsByCellsUntilRelease)
{
    model->setUniverse(emptyUniverse());
    QWidget* port = view->viewport();
    QScrollBar* bar = view->verticalScrollBar();
    ASSERT_EQ(bar->value(), 0);
    QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, centreOf(0));
    const QPoint edge(20, port->height() - 4);
    QMouseEvent near(QEvent::MouseMove, edge, port->mapToGlobal(edge), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    // The controller reads the pointer through its seam, as the real cursor would give it.
    CursorPositionSource::setFunction([port, edge] { return port->mapToGlobal(edge); });
    QCoreApplication::sendEvent(port, &near);
    QTest::qWait(350);
    const int scrolled = bar->value();
    EXPECT_GT(scrolled, 0);
    EXPECT_EQ(scrolled % 44, 0);
    QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, edge);
    QTest::qWait(250);
    EXPECT_GE(bar->value(), scrolled);
    EXPECT_LE(bar->value(), scrolled + 44);
    const int stopped = bar->value();
    QTest::qWait(250);
    EXPECT_EQ(bar->value(), stopped);
    CursorPositionSource::setFunction({});
}

} // namespace

} // namespace PatchTest
