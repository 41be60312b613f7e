// The saved-colours panel and its grid over the static scene editor's provider: the grid's size,
// rebuilding on removal, colours with cleared validity flags, swatch data that is not a colour,
// the swatch context menu, and Save with the scroll to an existing swatch.
#include "support/recording_icmy_editor.h"

#include "widgets/scene/colour_swatch_button.h"
#include "widgets/scene/static_scene_colour_swatch_data_provider.h"
#include "widgets/scene/tovik_colour_palette_widget.h"
#include "widgets/scene/tovik_colour_swatch_widget.h"

#include "zelkor_widgets/colour_palette.h"
#include "zelkor_widgets/semi_scroll_area.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

void fill(ColourPalette& palette, int count)
{
    for (int i = 0; i < count; ++i)
        palette.addColour(RGBData::fromRgb(std::uint8_t(i), std::uint8_t(255 - i), 7));
}

// Opens the swatch's context menu as a right click does and triggers its one action.
QString deleteThroughMenu(ColourSwatchButton* swatch)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, swatch->rect().center());
    QCoreApplication::sendEvent(swatch, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || menu->actions().size() != 1)
        return QString();
    QAction* action = menu->actions().front();
    const QString text = action->text();
    action->trigger();
    menu->close();
    return text;
}

TEST(TovikColourPaletteWidgetTest, AsksForThreeSwatchesARow)
{
    TovikColourPaletteWidget grid;
    EXPECT_EQ(grid.sizeHint(), QSize(144, 0));
    ColourPalette palette;
    grid.setPalette(&palette);
    EXPECT_EQ(grid.sizeHint(), QSize(144, 0));
    const struct
    {
        int count;
        int height;
    } cases[] = {{1, 48}, {3, 48}, {4, 96}, {7, 144}, {300, 4800}};
    for (const auto& c : cases) {
        palette.clear();
        fill(palette, c.count);
        EXPECT_EQ(grid.sizeHint(), QSize(144, c.height)) << c.count;
        EXPECT_EQ(grid.minimumSizeHint(), grid.sizeHint());
        EXPECT_EQ(grid.buttonCount(), c.count);
    }
    grid.setPalette(nullptr);
    EXPECT_EQ(grid.buttonCount(), 0);
    // The old palette no longer reaches the grid.
    palette.addColour(RGBData::fromRgb(1, 1, 1));
    EXPECT_EQ(grid.buttonCount(), 0);
}

TEST(TovikColourPaletteWidgetTest, RemovalDeletesTheLastSwatchAndRecoloursTheRest)
{
    ColourPalette palette;
    fill(palette, 3);
    TovikColourPaletteWidget grid;
    grid.setPalette(&palette);
    QPointer<ColourSwatchButton> first = grid.button(0);
    QPointer<ColourSwatchButton> last = grid.button(2);
    EXPECT_EQ(first->colour(), QColor(0, 255, 7));
    palette.removeColour(palette.colour(0));
    EXPECT_EQ(grid.buttonCount(), 2);
    EXPECT_EQ(grid.button(0), first.data());
    EXPECT_EQ(first->colour(), QColor(1, 254, 7));
    EXPECT_EQ(first->data.value<RGBData>(), palette.colour(0));
    ASSERT_TRUE(last);
    EXPECT_TRUE(last->isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(last);
    EXPECT_EQ(grid.buttonForColour(palette.colour(1)), grid.button(1));
    EXPECT_EQ(grid.buttonForColour(RGBData::fromRgb(9, 9, 9)), nullptr);
}

TEST(TovikColourPaletteWidgetTest, DataThatIsNotAColourAppliesTheDefault)
{
    ColourPalette palette;
    fill(palette, 1);
    TovikColourPaletteWidget grid;
    grid.setPalette(&palette);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy clicked(&grid, &TovikColourPaletteWidget::colourClicked);
    ColourSwatchButton* swatch = grid.button(0);
    swatch->data = QVariant(QStringLiteral("not a colour"));
    QTest::mouseClick(swatch, Qt::LeftButton, {}, swatch->rect().center());
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).value<RGBData>(), RGBData(0, 0, 0, 255, 128, 0x18));
}

class TovikColourSwatchWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        panel.resize(160, 120);
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        QApplication::setActiveWindow(&panel);
    }
    TovikColourPaletteWidget* grid() const { return panel.paletteWidget(); }

    RecordingIcmyEditor adapter;
    ColourPalette palette;
    StaticSceneColourSwatchDataProvider provider{&adapter, &palette};
    TovikColourSwatchWidget panel{&provider};
};

TEST_F(TovikColourSwatchWidgetTest, TextsOfTheSaveActionAndTheMenu)
{
    EXPECT_EQ(panel.saveAction()->text(), QStringLiteral("Save"));
    EXPECT_TRUE(panel.saveAction()->toolTip().contains(
        QStringLiteral("Save the current colour to the swatch")));
    fill(palette, 1);
    EXPECT_EQ(deleteThroughMenu(grid()->button(0)), QStringLiteral("Delete"));
    EXPECT_EQ(palette.count(), 0);
}

TEST_F(TovikColourSwatchWidgetTest, ColourWithAClearedFlagShowsInvalidButStillWorks)
{
    const RGBData partial(10, 20, 30, 255, 128, 0x17);
    palette.addColour(partial);
    ColourSwatchButton* swatch = grid()->button(0);
    EXPECT_FALSE(swatch->colour().isValid());
    QTest::mouseClick(swatch, Qt::LeftButton, {}, swatch->rect().center());
    EXPECT_EQ(adapter.colourCalls, std::vector<RGBData>{partial});
    deleteThroughMenu(swatch);
    EXPECT_EQ(palette.count(), 0);
}

TEST_F(TovikColourSwatchWidgetTest, SaveFollowsTheSelectionsColours)
{
    EXPECT_TRUE(panel.saveAction()->isEnabled());
    adapter.show(RecordingIcmyEditor::level(0),
                 {RGBData::fromRgb(255, 0, 0), RGBData::fromRgb(0, 0, 255)});
    EXPECT_FALSE(panel.saveAction()->isEnabled());
    const RGBData green = RGBData::fromRgb(0, 255, 0);
    adapter.show(RecordingIcmyEditor::level(0), {green});
    ASSERT_TRUE(panel.saveAction()->isEnabled());
    panel.saveAction()->trigger();
    EXPECT_EQ(palette.colours(), std::vector<RGBData>{green});
}

TEST_F(TovikColourSwatchWidgetTest, SavingAColourThereAlreadyScrollsToItsSwatch)
{
    fill(palette, 30);
    const RGBData last = palette.colour(29);
    adapter.show(RecordingIcmyEditor::level(0), {last});
    QCoreApplication::processEvents();
    QScrollBar* bar = panel.scrollArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), 0);
    panel.saveAction()->trigger();
    EXPECT_EQ(palette.count(), 30);
    QCoreApplication::processEvents();
    EXPECT_GT(bar->value(), 0);
    EXPECT_EQ(QApplication::focusWidget(), grid()->button(29));
    panel.scrollToTop();
    EXPECT_EQ(bar->value(), 0);
}

} // namespace
