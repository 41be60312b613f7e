// Colour palettes: list edits, the process-wide model, the swatch grid's geometry and hit tests,
// picking, deleting with the badge, dragging to reorder, and the library of palettes.
#include "zelkor_widgets/colour_palette.h"
#include "zelkor_widgets/colour_palette_editor_widget.h"
#include "zelkor_widgets/colour_palette_library_widget.h"
#include "zelkor_widgets/colour_palette_model.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

namespace colour_palette_test {

const RGBData red = RGBData::fromRgb(255, 0, 0);
const RGBData green = RGBData::fromRgb(0, 255, 0);
const RGBData blue = RGBData::fromRgb(0, 0, 255);

// Layout spacings of 6 and 6, whatever the platform style says.
class SpacingStyle : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override
    {
        if (metric == PM_LayoutHorizontalSpacing || metric == PM_LayoutVerticalSpacing)
            return 6;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

void send(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
          Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void moveTo(QWidget* widget, QPoint at, Qt::MouseButtons buttons = Qt::NoButton)
{
    send(widget, QEvent::MouseMove, at, Qt::NoButton, buttons);
}

void press(QWidget* widget, QPoint at)
{
    send(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
}

void release(QWidget* widget, QPoint at)
{
    send(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

class PaletteEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Metrics are read at construction: the widget is made under the fixed spacings.
        holder.setStyle(&style);
        widget = std::make_unique<ColourPaletteEditorWidget>(&holder);
        widget->setPalette(&palette);
        widget->resize(150, 200);
    }
    void TearDown() override { widget.reset(); }

    SpacingStyle style;
    QWidget holder;
    ColourPalette palette;
    std::unique_ptr<ColourPaletteEditorWidget> widget;
};

TEST(ColourPaletteTest, EditsOfTheList)
{
    ColourPalette palette;
    QSignalSpy changed(&palette, &ColourPalette::changed);
    palette.addColour(red);
    palette.addColour(green);
    palette.addColour(red);
    palette.addColour(blue);
    EXPECT_EQ(changed.count(), 4);
    palette.moveColour(0, 3);
    EXPECT_EQ(palette.colours(), (std::vector<RGBData>{green, red, blue, red}));
    changed.clear();
    palette.moveColour(-1, 2);
    palette.moveColour(1, -1);
    palette.moveColour(1, 4);
    palette.moveColour(2, 2);
    EXPECT_EQ(changed.count(), 0);
    palette.removeColour(red);
    EXPECT_EQ(palette.colours(), (std::vector<RGBData>{green, blue}));
    palette.removeColour(red);
    palette.removeAt(2);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(palette.contains(blue));
    EXPECT_FALSE(palette.contains(red));
    EXPECT_EQ(palette.colour(2), RGBData());
    EXPECT_EQ(palette.colour(-1), RGBData());
    palette.removeAt(0);
    EXPECT_EQ(palette.colours(), (std::vector<RGBData>{blue}));
}

TEST(ColourPaletteTest, ModelListsRegisteredPalettesOnce)
{
    ColourPaletteModel* model = ColourPalette::model();
    const int before = model->rowCount();
    auto palette = std::make_unique<ColourPalette>();
    ColourPalette::registerPalette(palette.get());
    ColourPalette::registerPalette(palette.get());
    EXPECT_EQ(model->rowCount(), before + 1);
    EXPECT_EQ(model->columnCount(), 1);
    const QModelIndex index = model->index(before, 0);
    EXPECT_EQ(model->paletteAt(index), palette.get());
    EXPECT_FALSE(model->index(before + 1, 0).isValid());
    EXPECT_FALSE(model->index(0, 1).isValid());
    EXPECT_FALSE(model->index(-1, 0).isValid());
    EXPECT_FALSE(model->data(index).isValid());
    EXPECT_EQ(model->paletteAt(QModelIndex()), nullptr);
    palette.reset();
    EXPECT_EQ(model->rowCount(), before);
    ColourPalette unlisted;
    ColourPalette::unregisterPalette(&unlisted);
    EXPECT_EQ(model->rowCount(), before);
}

TEST_F(PaletteEditorTest, GridGeometry)
{
    for (int i = 0; i < 10; ++i)
        palette.addColour(red);
    // (150 - 6) / 36 = 4 columns; 3 rows of 36 plus 6.
    EXPECT_EQ(widget->heightForWidth(150), 114);
    EXPECT_EQ(widget->heightForWidth(20), 10 * 36 + 6);
    EXPECT_EQ(widget->swatchRect(5), QRect(6 + 36, 6 + 36, 30, 30));
    struct Hit
    {
        QPoint point;
        int swatch;
    };
    const Hit hits[] = {{{6, 6}, 0},   {{35, 35}, 0},  {{36, 6}, -1}, {{42, 6}, 1},
                        {{6, 36}, -1}, {{5, 10}, -1},  {{114, 6}, 3}, {{150, 6}, -1},
                        {{50, 80}, 9}, {{116, 80}, -1}};
    for (const Hit& hit : hits)
        EXPECT_EQ(widget->swatchAt(hit.point, false), hit.swatch)
            << hit.point.x() << "," << hit.point.y();
    EXPECT_EQ(widget->swatchAt(QPoint(116, 80), true), 9);
    // The badge: the top-right 12 x 12 corner of each swatch.
    EXPECT_EQ(widget->deleteBadgeAt(QPoint(24, 6)), 0);
    EXPECT_EQ(widget->deleteBadgeAt(QPoint(35, 17)), 0);
    EXPECT_EQ(widget->deleteBadgeAt(QPoint(23, 6)), -1);
    EXPECT_EQ(widget->deleteBadgeAt(QPoint(24, 18)), -1);

    ColourPalette empty;
    widget->setPalette(&empty);
    EXPECT_EQ(widget->heightForWidth(150), 0);
}

TEST_F(PaletteEditorTest, ReleaseReportsThePressedSwatch)
{
    palette.addColour(red);
    palette.addColour(green);
    QSignalSpy selected(widget.get(), &ColourPaletteEditorWidget::colourSelected);
    moveTo(widget.get(), QPoint(10, 10));
    press(widget.get(), QPoint(10, 10));
    moveTo(widget.get(), QPoint(46, 10), Qt::LeftButton);
    release(widget.get(), QPoint(46, 10));
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).value<RGBData>(), red);
    EXPECT_EQ(palette.colours(), (std::vector<RGBData>{red, green}));
}

TEST_F(PaletteEditorTest, BadgeClicksDeleteOneAfterAnother)
{
    palette.addColour(red);
    palette.addColour(green);
    palette.addColour(blue);
    widget->setEditable(true);
    QSignalSpy selected(widget.get(), &ColourPaletteEditorWidget::colourSelected);
    moveTo(widget.get(), QPoint(29, 11));
    EXPECT_EQ(widget->hovered(), 0);
    EXPECT_TRUE(widget->isOnBadge());
    press(widget.get(), QPoint(29, 11));
    release(widget.get(), QPoint(29, 11));
    EXPECT_EQ(palette.colours(), (std::vector<RGBData>{green, blue}));
    EXPECT_EQ(widget->hovered(), 0);
    EXPECT_TRUE(widget->isOnBadge());
    press(widget.get(), QPoint(29, 11));
    release(widget.get(), QPoint(29, 11));
    EXPECT_EQ(palette.colours(), (std::vector<RGBData>{blue}));
    EXPECT_EQ(selected.count(), 0);
    EXPECT_EQ(widget->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(PaletteEditorTest, DraggingBelowTheLastPutsItLast)
{
    palette.addColour(red);
    palette.addColour(green);
    palette.addColour(blue);
    widget->setEditable(true);
    moveTo(widget.get(), QPoint(10, 10));
    EXPECT_EQ(widget->cursor().shape(), Qt::OpenHandCursor);
    press(widget.get(), QPoint(10, 10));
    EXPECT_EQ(widget->cursor().shape(), Qt::ClosedHandCursor);
    moveTo(widget.get(), QPoint(100, 100), Qt::LeftButton);
    // Rendering mid-drag draws the others shifted and the dragged one enlarged.
    (void)widget->grab();
    release(widget.get(), QPoint(100, 100));
    EXPECT_EQ(palette.colours(), (std::vector<RGBData>{green, blue, red}));
    EXPECT_NE(widget->cursor().shape(), Qt::ClosedHandCursor);
}

TEST_F(PaletteEditorTest, LeavingEditModeDisarmsTheBadge)
{
    palette.addColour(red);
    palette.addColour(green);
    widget->setEditable(true);
    moveTo(widget.get(), QPoint(29, 11));
    ASSERT_TRUE(widget->isOnBadge());
    // Edit mode ends while the pointer rests on the badge: a click now picks, never deletes.
    widget->setEditable(false);
    QSignalSpy selected(widget.get(), &ColourPaletteEditorWidget::colourSelected);
    press(widget.get(), QPoint(29, 11));
    release(widget.get(), QPoint(29, 11));
    EXPECT_EQ(palette.colours(), (std::vector<RGBData>{red, green}));
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).value<RGBData>(), red);
}

TEST_F(PaletteEditorTest, AnIncompleteColourIsNotPaintedBlack)
{
    palette.addColour(RGBData::fromRgb(0, 0, 0));
    palette.addColour(RGBData());
    const QImage image = widget->grab().toImage();
    // Centres of swatch 0 at (6, 6) and swatch 1 at (42, 6), both 30 pixels wide.
    EXPECT_EQ(image.pixelColor(21, 21), QColor(Qt::black));
    EXPECT_NE(image.pixelColor(57, 21), QColor(Qt::black));
}

TEST_F(PaletteEditorTest, ARemovedSwatchIsNotReported)
{
    palette.addColour(red);
    palette.addColour(green);
    palette.addColour(blue);
    QSignalSpy selected(widget.get(), &ColourPaletteEditorWidget::colourSelected);
    // The owner removes the pressed swatch before the button comes up.
    moveTo(widget.get(), QPoint(80, 10));
    ASSERT_EQ(widget->hovered(), 2);
    press(widget.get(), QPoint(80, 10));
    palette.removeAt(2);
    release(widget.get(), QPoint(80, 10));
    EXPECT_EQ(selected.count(), 0);

    // Another palette with fewer colours: the old hover points at nothing.
    palette.addColour(blue);
    moveTo(widget.get(), QPoint(10, 10));
    moveTo(widget.get(), QPoint(80, 10));
    ColourPalette shorter;
    shorter.addColour(green);
    widget->setPalette(&shorter);
    EXPECT_EQ(widget->hovered(), -1);
    press(widget.get(), QPoint(80, 10));
    release(widget.get(), QPoint(80, 10));
    EXPECT_EQ(selected.count(), 0);
    widget->setPalette(nullptr);
}

TEST(ColourPaletteLibraryTest, FollowsTheModel)
{
    ColourPaletteLibraryWidget library;
    const int before = library.editorCount();
    EXPECT_EQ(before, ColourPalette::model()->rowCount());
    if (before == 0) {
        // Without palettes nothing is saved anywhere.
        library.saveColour(red);
    }
    auto first = std::make_unique<ColourPalette>();
    auto second = std::make_unique<ColourPalette>();
    ColourPalette::registerPalette(first.get());
    ColourPalette::registerPalette(second.get());
    EXPECT_EQ(library.editorCount(), before + 2);
    EXPECT_EQ(library.editorAt(before)->colourPalette(), first.get());
    EXPECT_EQ(library.editorAt(before + 1)->colourPalette(), second.get());
    if (before == 0) {
        library.saveColour(blue);
        EXPECT_EQ(first->colours(), (std::vector<RGBData>{blue}));
        EXPECT_TRUE(second->colours().empty());
    }
    library.setEditEnabled(true);
    EXPECT_TRUE(library.editorAt(before + 1)->isEditable());
    first.reset();
    EXPECT_EQ(library.editorCount(), before + 1);
    EXPECT_EQ(library.editorAt(before)->colourPalette(), second.get());
    second.reset();
    EXPECT_EQ(library.editorCount(), before);
}

} // namespace colour_palette_test
