#include "item_cache_fixture.h"
#include "recording_renderer.h"
#include "scheduling/views/basic_renderer.h"
#include "scheduling/views/view_header.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace Scheduling;

namespace {

ViewLabel textLabel(const QString& text, QPoint cell = {}, int kind = 0)
{
    ViewLabel label;
    label.text = QStaticText(text);
    label.cell = cell;
    label.kind = kind;
    return label;
}

class RendererTest : public ::testing::Test
{
protected:
    RendererTest() : image(400, 300, QImage::Format_ARGB32_Premultiplied), painter(&image)
    {
        image.fill(Qt::white);
    }

    RecordingRenderer renderer;
    QImage image;
    QPainter painter;
};

TEST_F(RendererTest, HeaderOfOneSectionDrawsNoSeparatorAndOneLabelCallOverTheStrip)
{
    ViewHeader header(1);
    header.setThickness(20);
    header.addSection({0, {textLabel("Mon")}, false});
    renderer.paintHeader(&painter, header, QRectF(10, 0, 300, 50));
    EXPECT_TRUE(renderer.callsNamed("separator").empty());
    const auto labels = renderer.callsNamed("headerLabels");
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].rect, QRectF(10, 0, 300, 20));
    EXPECT_EQ(renderer.callsNamed("headerBackground")[0].rect, QRectF(10, 0, 300, 20));
}

TEST_F(RendererTest, HeaderSeparatorsSitAtTheStartsOfLaterSectionsOnly)
{
    renderer.viewTransform->setTransform(QTransform::fromScale(100, 1));
    ViewHeader header(1);
    header.setThickness(20);
    header.addSection({0, {textLabel("a")}, false});
    header.addSection({1, {textLabel("b")}, true});
    header.addSection({5, {textLabel("c")}, false});
    renderer.paintHeader(&painter, header, QRectF(0, 0, 300, 20));
    const auto minor = renderer.callsNamed("minorSeparator");
    ASSERT_EQ(minor.size(), 1u);
    EXPECT_EQ(minor[0].rect.topLeft(), QPointF(100, 0));
    EXPECT_TRUE(renderer.callsNamed("separator").empty()); // section at 500 lies outside
    const auto labels = renderer.callsNamed("headerLabels");
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].rect, QRectF(0, 0, 100, 20));
    EXPECT_EQ(labels[1].rect, QRectF(100, 0, 200, 20));
}

TEST_F(RendererTest, GridLineOnePixelPastTheEdgeIsDrawnTwoPixelsIsNot)
{
    ViewDecorations decorations;
    decorations.horizontalLines = {0, 101, 102};
    decorations.verticalLines = {201, 202};
    decorations.minorHorizontalLines = {50};
    renderer.paintDecorations(&painter, decorations, QRectF(0, 0, 200, 100));
    ASSERT_EQ(renderer.gridLines.size(), 3);
    EXPECT_EQ(renderer.gridLines[0], QLineF(0, 0, 201, 0));
    EXPECT_EQ(renderer.gridLines[1], QLineF(0, 101, 201, 101));
    EXPECT_EQ(renderer.gridLines[2], QLineF(201, 0, 201, 101));
    EXPECT_EQ(renderer.minorLines.size(), 1);
}

TEST_F(RendererTest, CellAreasGoToTheirKindsOperationOnlyOnPaintedLayers)
{
    ViewDecorations decorations;
    decorations.areas = {{{0, 0}, {0, 0}, 0, 2},
                         {{0, 0}, {0, 0}, 7, 0},
                         {{0, 0}, {1, 1}, 5, 1},
                         {{2, 2}, {2, 2}, 101, 0},
                         {{0, 0}, {0, 0}, 4, 1}};
    renderer.viewTransform->setTransform(QTransform::fromScale(10, 10));
    renderer.paintDecorations(&painter, decorations, QRectF(0, 0, 200, 100));
    std::vector<QString> names;
    for (const auto& call : renderer.calls)
        names.push_back(call.name);
    EXPECT_EQ(names,
              (std::vector<QString>{"background", "customArea", "headerBackground", "area4"}));
    EXPECT_EQ(renderer.calls[2].rect, QRectF(0, 0, 20, 20));
    EXPECT_EQ(renderer.calls[1].kind, 101);
}

TEST_F(RendererTest, LabelAnchoredOutsideTheBodyIsSkipped)
{
    renderer.viewTransform->setTransform(QTransform::fromScale(50, 50));
    ViewDecorations decorations;
    decorations.labels = {textLabel("in", {1, 1}), textLabel("out", {5, 1}),
                          textLabel("one", {0, 0}, 1), textLabel("none", {0, 1}, 3)};
    decorations.labels[0].alignment = Qt::AlignLeft | Qt::AlignTop;
    renderer.paintDecorations(&painter, decorations, QRectF(0, 0, 200, 100));
    const auto labels = renderer.callsNamed("label");
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].name, "label0:in");
    EXPECT_EQ(labels[0].rect.topLeft(), QPointF(50, 50));
    EXPECT_EQ(labels[1].name, "label1:one");
}

// A renderer whose label font the test changes between measures.
class FontRenderer : public RecordingRenderer
{
public:
    QFont labelFont(int) const override { return font; }
    QFont font;
};

QPointF centredOffset(const QFont& font, const QString& text, const QSizeF& box)
{
    const QFontMetricsF metrics(font);
    return {(box.width() - metrics.horizontalAdvance(text)) / 2,
            (box.height() - metrics.height()) / 2};
}

// Label measures are kept per font: a changed font, a font met again and many texts all give
// the offsets of a fresh measure.
TEST(LabelOffsetTest, OffsetsFollowTheLabelFontAndItsText)
{
    FontRenderer renderer;
    const QRectF box(0, 0, 120, 60);
    QFont small;
    small.setPixelSize(10);
    QFont large;
    large.setPixelSize(30);
    ViewLabel label = textLabel("20");
    label.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    for (const QFont& font : {small, large, small, large}) {
        renderer.font = font;
        EXPECT_EQ(renderer.labelOffset(label, box, 0, 0, 0, 0),
                  centredOffset(font, "20", box.size()))
            << font.pixelSize();
    }
    renderer.font = small;
    for (int number = 0; number < 1200; ++number) {
        const QString text = QString::number(number * 7);
        label.text = QStaticText(text);
        ASSERT_EQ(renderer.labelOffset(label, box, 0, 0, 0, 0),
                  centredOffset(small, text, box.size()))
            << number;
    }
    label.text = QStaticText("20");
    EXPECT_EQ(renderer.labelOffset(label, box, 0, 0, 0, 0), centredOffset(small, "20", box.size()));
}

class ItemPaintingTest : public RendererTest
{
protected:
    void SetUp() override
    {
        cache.reset(columnLayout(7));
        renderer.viewTransform->setTransform(QTransform::fromScale(100, 0.5));
    }

    Views::ItemCache cache;
    DayOccurrences occurrences;
};

TEST_F(ItemPaintingTest, ItemsPastTheVisibleCountAreHiddenTheOthersShareTheLane)
{
    renderer.viewTransform->itemSpacing = 10;
    renderer.viewTransform->setVisibleItemCount(2);
    for (int id = 1; id <= 3; ++id)
        cache.addItem(occurrences.item(0, 60, 120, id));
    renderer.paintItems(&painter, cache, QRectF(0, 0, 400, 300));
    const auto items = renderer.callsNamed("item");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].rect, QRectF(0, 30, 45, 30));
    EXPECT_EQ(items[1].rect, QRectF(55, 30, 45, 30));
}

TEST_F(ItemPaintingTest, MiddlePartHasNoTopOrBottomMargin)
{
    renderer.viewTransform->itemMargins = {3, 4, 5, 6};
    auto middle = occurrences.item(1, 0, 1440);
    middle->partKind = Views::Middle;
    cache.addItem(std::move(middle));
    auto single = occurrences.item(0, 0, 120);
    cache.addItem(std::move(single));
    renderer.paintItems(&painter, cache, QRectF(0, 0, 800, 800));
    const auto items = renderer.callsNamed("item");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].rect, QRectF(103, 0, 92, 720));
    EXPECT_EQ(items[1].rect, QRectF(3, 4, 92, 60 - 10));
}

TEST(BasicRendererTest, JoinsSectionLabelsAndRestoresThePainter)
{
    QImage image(200, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QPen pen(Qt::green, 3);
    painter.setPen(pen);
    painter.setBrush(Qt::cyan);
    BasicRenderer renderer;
    QPalette palette;
    palette.setColor(QPalette::Base, Qt::yellow);
    palette.setColor(QPalette::Text, Qt::black);
    renderer.setPalette(palette);
    ViewHeader header(1);
    header.setThickness(40);
    header.addSection({0, {textLabel("Mon"), textLabel("4")}, false});
    renderer.paintHeader(&painter, header, QRectF(0, 0, 200, 40));
    renderer.paintItem(&painter, QRectF(0, 0, 10, 10), ItemState(), nullptr);
    EXPECT_EQ(painter.pen(), pen);
    EXPECT_EQ(painter.brush().color(), QColor(Qt::cyan));
    painter.end();
    EXPECT_EQ(image.pixelColor(190, 30), QColor(Qt::yellow));

    // The text drawn is the one "Mon-4" draws on its own.
    QImage joined(200, 40, QImage::Format_ARGB32_Premultiplied);
    joined.fill(Qt::yellow);
    QPainter reference(&joined);
    reference.setPen(pen);
    reference.drawText(QRectF(2, 2, 196, 36), Qt::AlignLeft | Qt::AlignTop, "Mon-4");
    reference.end();
    EXPECT_EQ(image.copy(12, 2, 180, 30), joined.copy(12, 2, 180, 30));
}

} // namespace
