// The tile panel's rounded painting and the vertical label's sizes and reading directions.
#include "widgets/top_level_tile_widget.h"
#include "widgets/vertical_label.h"

#include <QImage>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace tile_and_vertical_label_test {

QImage renderWidget(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

TEST(TopLevelTileWidgetTest, PaintsOneRoundedTileInTheWindowColour)
{
    TopLevelTileWidget tile;
    QPalette palette = tile.palette();
    palette.setColor(QPalette::Window, QColor(0x20, 0x40, 0x60));
    tile.setPalette(palette);
    tile.resize(120, 80);
    const QImage image = renderWidget(tile);
    // Corners outside the 6-pixel rounding stay unpainted.
    for (const QPoint corner : {QPoint(0, 0), QPoint(119, 0), QPoint(0, 79), QPoint(119, 79)})
        EXPECT_EQ(image.pixelColor(corner).alpha(), 0) << corner.x() << "," << corner.y();
    for (const QPoint inside : {QPoint(60, 40), QPoint(6, 0), QPoint(0, 6), QPoint(113, 79)})
        EXPECT_EQ(image.pixelColor(inside), QColor(0x20, 0x40, 0x60)) << inside.x();

    palette.setColor(QPalette::Window, QColor(0x60, 0x40, 0x20));
    tile.setPalette(palette);
    EXPECT_EQ(renderWidget(tile).pixelColor(60, 40), QColor(0x60, 0x40, 0x20));
}

// Counts the paint events reaching a widget.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

TEST(VerticalLabelTest, OnlyANewDirectionRepaints)
{
    VerticalLabel label;
    label.setText("Level");
    label.resize(label.sizeHint());
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    QTest::qWait(20);
    PaintCounter counter;
    label.installEventFilter(&counter);

    label.setDirection(0);
    QTest::qWait(50);
    EXPECT_EQ(counter.paints, 0);
    label.setDirection(1);
    EXPECT_EQ(label.direction(), 1);
    for (int wait = 0; wait < 100 && counter.paints == 0; ++wait)
        QTest::qWait(20);
    EXPECT_GT(counter.paints, 0);
    counter.paints = 0;
    label.setDirection(1);
    QTest::qWait(50);
    EXPECT_EQ(counter.paints, 0);
}

TEST(VerticalLabelTest, SizeHintsAreTheLabelsExchanged)
{
    QLabel plain("Intensity");
    VerticalLabel vertical;
    vertical.setText("Intensity");
    EXPECT_EQ(vertical.sizeHint(), QSize(plain.sizeHint().height(), plain.sizeHint().width()));
    EXPECT_EQ(vertical.minimumSizeHint(),
              QSize(plain.minimumSizeHint().height(), plain.minimumSizeHint().width()));
    EXPECT_EQ(vertical.direction(), 0);
}

// Rows of the label holding text-coloured ink.
std::pair<int, int> inkRows(const QImage& image)
{
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).alpha() > 128) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

TEST(VerticalLabelTest, AlignLeftIsTheTopForDirectionZeroAndTheBottomForDirectionOne)
{
    VerticalLabel label;
    label.setText("Level");
    label.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label.resize(label.sizeHint().width(), 200);

    struct Case
    {
        int direction;
        bool atTop;
    };
    const Case cases[] = {{0, true}, {1, false}, {7, true}};
    for (const Case& c : cases) {
        label.setDirection(c.direction);
        const auto [first, last] = inkRows(renderWidget(label));
        ASSERT_GE(first, 0) << c.direction;
        if (c.atTop) {
            EXPECT_LT(first, 10) << c.direction;
            EXPECT_LT(last, 100) << c.direction;
        } else {
            EXPECT_GT(last, 190) << c.direction;
            EXPECT_GT(first, 100) << c.direction;
        }
    }
}

TEST(VerticalLabelTest, TextRunsTopToBottomOrBottomToTop)
{
    // "L" has its bar at the bottom of the glyph: after rotation by 90 degrees the bar is at the
    // label's left; by 270 degrees at its right.
    VerticalLabel label;
    QFont font = label.font();
    font.setPixelSize(40);
    label.setFont(font);
    label.setText("L");
    label.setAlignment(Qt::AlignCenter);
    label.resize(label.sizeHint());
    auto inkColumns = [&label] {
        const QImage image = renderWidget(label);
        std::vector<int> counts(image.width(), 0);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                counts[x] += image.pixelColor(x, y).alpha() > 128 ? 1 : 0;
        }
        return counts;
    };
    auto heaviestColumn = [](const std::vector<int>& counts) {
        return int(std::max_element(counts.begin(), counts.end()) - counts.begin());
    };
    const int width = label.width();
    label.setDirection(0);
    const int down = heaviestColumn(inkColumns());
    label.setDirection(1);
    const int up = heaviestColumn(inkColumns());
    EXPECT_LT(down, width / 2);
    EXPECT_GT(up, width / 2);
}

TEST(VerticalLabelTest, DisabledLabelUsesTheDisabledTextColour)
{
    VerticalLabel label;
    label.setText("Pan");
    QPalette palette = label.palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, Qt::red);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, Qt::red);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, Qt::blue);
    label.setPalette(palette);
    label.resize(label.sizeHint());
    label.setEnabled(false);
    const QImage image = renderWidget(label);
    bool blue = false;
    bool red = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            blue = blue || (c.alpha() > 200 && c.blue() > 200 && c.red() < 60);
            red = red || (c.alpha() > 200 && c.red() > 200 && c.blue() < 60);
        }
    }
    EXPECT_TRUE(blue);
    EXPECT_FALSE(red);
}

} // namespace tile_and_vertical_label_test
