// The card drawing data: sizes, layout queries, hit tests of the action buttons and what a card
// paints where, checked through pixels of rendered cards.
#include "card_test_support.h"

#include "widgets/card_style.h"
#include "widgets/theme_fonts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionToolButton>
#include <QStyleOptionViewItem>
#include <QWidget>

#include <gtest/gtest.h>

namespace card_style_test {

using namespace card_test_support;

const QColor base(0, 0, 0);
const QColor alternateBase(0x80, 0x00, 0x80);
const QColor highlight(0x00, 0x00, 0xff);
const QColor text(0x00, 0xff, 0x00);
const QColor highlightedText(0xff, 0xff, 0x00);
const QColor button(0x00, 0xff, 0xff);
const QColor red(0xff, 0x00, 0x00);

class CardStyleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        style = makeCardTestStyle();
        ASSERT_TRUE(style);
        // The action buttons are the tool-bar icon size plus 8 square, 2 pixels apart (24 + 8
        // at 96 dots per inch).
        side = style->pixelMetric(QStyle::PM_ToolBarIconSize);
        buttonSide = side + 8;
        cell = buttonSide + 2;
    }

    CardStyle card(double width = 300, double height = 70) const
    {
        CardStyle result;
        result.rect = QRectF(0, 0, width, height);
        result.style = style.get();
        result.palette = cardTestPalette();
        result.state = QStyle::State_Enabled;
        return result;
    }

    static QImage render(const CardStyle& card)
    {
        QImage image = blankCardImage(int(card.rect.width()), int(card.rect.height()));
        QPainter painter(&image);
        CardStyle::paint(&painter, card);
        return image;
    }

    static CardAction action(quint32 id, QStyle::State state = QStyle::State_Enabled)
    {
        CardAction result;
        result.id = id;
        result.state = state;
        return result;
    }

    std::unique_ptr<TovikStyle> style;
    int side = 0;
    int buttonSide = 0;
    int cell = 0;
};

TEST_F(CardStyleTest, DefaultCardIsFortyEightBySeventy)
{
    const CardStyle plain;
    EXPECT_EQ(plain.sizeHint(), QSize(48, 70));
    EXPECT_EQ(plain.textLeft(), 24);
    EXPECT_EQ(plain.reservedRight(), 24);
    EXPECT_EQ(plain.titleFont.pointSize(), 15);
    EXPECT_EQ(plain.detailFont.pointSize(), 12);
}

TEST_F(CardStyleTest, HeightFollowsTheSizeAndWidthTheTitle)
{
    const struct
    {
        int size;
        int height;
    } cases[] = {{CardStyle::Chip, 34},
                 {CardStyle::Compact, 44},
                 {CardStyle::Normal, 70},
                 {CardStyle::Large, 150},
                 // No size of that number: 7 is the largest value the enumeration can hold.
                 {7, 70}};
    const int advance = QFontMetrics(headingFont()).horizontalAdvance("Scenes");
    for (const auto& c : cases) {
        CardStyle sized = card();
        sized.size = CardStyle::Size(c.size);
        sized.title = "Scenes";
        EXPECT_EQ(sized.sizeHint(), QSize(advance + 48, c.height)) << c.size;
    }
}

TEST_F(CardStyleTest, LayoutQueries)
{
    CardStyle sized = card();
    sized.iconSize = QSize(16, 16);
    EXPECT_EQ(sized.textLeft(), 24);
    sized.options = CardStyle::ShowDecoration;
    EXPECT_EQ(sized.textLeft(), 4 + 16 + 29);

    sized.options |= CardStyle::ShowArrow;
    EXPECT_EQ(sized.reservedRight(), 24 + 25);
    sized.options |= CardStyle::ShowHotspot;
    EXPECT_EQ(sized.reservedRight(), 24 + 25 + 12);
    sized.actions = {action(1), action(2)};
    EXPECT_EQ(sized.reservedRight(), 24 + 25 + 12 + 2 * cell + 9);

    EXPECT_EQ(sized.contentTopOffset(), 0);
    sized.size = CardStyle::Large;
    sized.rect = QRectF(0, 0, 300, 150);
    EXPECT_EQ(sized.contentTopOffset(), 80);
    EXPECT_EQ(CardStyle::innerRect(QRectF(10, 20, 100, 50)), QRectF(14, 24, 92, 42));
    EXPECT_EQ(cardCornerRadius(), 6);
    EXPECT_EQ(standardSpacing(), 4);
    EXPECT_EQ(cardIndent(), 20);
}

TEST_F(CardStyleTest, LineFeedsOfTheDetailAddLinesToANormalCard)
{
    const int spacing = QFontMetrics(detailFont()).lineSpacing();
    CardStyle multi = card();
    multi.detail = "one\ntwo\nthree";
    EXPECT_EQ(multi.sizeHint().height(), 70 + 2 * spacing);
    multi.options = CardStyle::ShowDetailedText;
    EXPECT_EQ(multi.sizeHint().height(), 70 + 2 * spacing);
    multi.options |= CardStyle::SingleLineDetailedText;
    EXPECT_EQ(multi.sizeHint().height(), 70);
    multi.options = CardStyle::ShowDetailedText;
    multi.size = CardStyle::Compact;
    EXPECT_EQ(multi.sizeHint().height(), 44);
}

TEST_F(CardStyleTest, VerticalTileSize)
{
    CardStyle tile = card();
    tile.size = CardStyle::Vertical;
    tile.iconSize = QSize(64, 48);
    tile.title = "A";
    const double line =
        std::max(2 * QFontMetricsF(detailFont()).height(), QFontMetricsF(headingFont()).height());
    EXPECT_EQ(tile.sizeHint(), QSize(48 + 64, int(20 + 18 + 2 * line + 48)));
}

TEST_F(CardStyleTest, NormalCardDrawsEachDetailLineUnderTheTitleBand)
{
    const int spacing = QFontMetrics(detailFont()).lineSpacing();
    CardStyle multi = card(300, 70 + 2 * spacing);
    multi.options = CardStyle::ShowDetailedText;
    multi.detail = "HH\nHH\nHH";
    const QImage image = render(multi);
    EXPECT_FALSE(hasInk(image, QRect(24, 6, 200, 29), base));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(hasInk(image, QRect(24, 35 + i * spacing, 200, spacing), base)) << i;
    EXPECT_FALSE(hasInk(image, QRect(24, 35 + 3 * spacing, 200, 70 - spacing - 35 - 6), base));
}

TEST_F(CardStyleTest, LineSeparatorsBreakTheDetailOfANormalCardLikeLineFeeds)
{
    const int spacing = QFontMetrics(detailFont()).lineSpacing();
    const QString separator{QChar(QChar::LineSeparator)};
    CardStyle multi = card(300, 70 + spacing);
    multi.options = CardStyle::ShowDetailedText;
    multi.detail = "one" + separator + "two";
    EXPECT_EQ(multi.sizeHint().height(), 70 + spacing);
    multi.detail = "HH" + separator + "HH";
    const QImage image = render(multi);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(hasInk(image, QRect(24, 35 + i * spacing, 200, spacing), base)) << i;
    EXPECT_FALSE(hasInk(image, QRect(24, 35 + 2 * spacing, 200, 70 - spacing - 35 - 6), base));
}

TEST_F(CardStyleTest, SingleLineDetailStaysOnOneLine)
{
    const int spacing = QFontMetrics(detailFont()).lineSpacing();
    CardStyle single = card();
    single.options = CardStyle::ShowDetailedText | CardStyle::SingleLineDetailedText;
    single.detail = "HH\nHH\nHH";
    const QImage image = render(single);
    EXPECT_TRUE(hasInk(image, QRect(24, 35, 200, spacing), base));
    EXPECT_FALSE(hasInk(image, QRect(24, 35 + spacing + 1, 200, 64 - 35 - spacing), base));
}

TEST_F(CardStyleTest, SelectedCardFillsWithHighlightWhateverItsBackground)
{
    CardStyle selected = card();
    selected.state |= QStyle::State_Selected;
    selected.backgroundColour = QColor(0x40, 0x40, 0x00);
    selected.title = "HHHH";
    const QImage image = render(selected);
    EXPECT_EQ(image.pixelColor(12, 35), highlight);
    EXPECT_TRUE(hasColour(image, QRect(24, 0, 150, 70), highlightedText));
    EXPECT_FALSE(hasColour(image, QRect(24, 0, 150, 70), text));

    selected.state &= ~QStyle::State_Selected;
    const QImage plain = render(selected);
    EXPECT_EQ(plain.pixelColor(12, 35), QColor(0x40, 0x40, 0x00));
    EXPECT_TRUE(hasColour(plain, QRect(24, 0, 150, 70), text));
}

TEST_F(CardStyleTest, HoverShowsOnTheCardUnlessAnActionIsHovered)
{
    CardStyle hovered = card();
    hovered.state |= QStyle::State_MouseOver;
    EXPECT_EQ(render(hovered).pixelColor(12, 35), alternateBase);

    hovered.actions = {action(1, QStyle::State_Enabled | QStyle::State_MouseOver)};
    const QImage image = render(hovered);
    EXPECT_EQ(image.pixelColor(12, 35), base);
    // The hovered button draws its own panel: the one action is drawn from 300 - 24 - cell + 1.
    EXPECT_EQ(image.pixelColor(300 - 24 - cell + 1 + 4, 35), alternateBase);

    hovered.state &= ~QStyle::State_Enabled;
    EXPECT_EQ(render(hovered).pixelColor(12, 35), base);
}

TEST_F(CardStyleTest, DisabledActionShowsNoHoverPanel)
{
    CardStyle withAction = card();
    withAction.actions = {action(1, QStyle::State_MouseOver)};
    EXPECT_EQ(render(withAction).pixelColor(300 - 24 - cell + 1 + 4, 35), base);
}

TEST_F(CardStyleTest, EditingCardDrawsNoTextsAndIsNotSelected)
{
    CardStyle editing = card();
    editing.state |= QStyle::State_Editing | QStyle::State_Selected;
    editing.options = CardStyle::ShowDetailedText;
    editing.title = "HHHH";
    editing.detail = "HHHH";
    const QImage image = render(editing);
    EXPECT_EQ(image.pixelColor(12, 35), base);
    EXPECT_FALSE(hasInk(image, QRect(24, 6, 250, 58), base));

    // The arrow and the icon are still drawn in the editor's place.
    QPixmap square(16, 16);
    square.fill(red);
    editing.options |= CardStyle::ShowArrow | CardStyle::ShowDecoration;
    editing.icon = QIcon(square);
    editing.iconSize = QSize(16, 16);
    const QImage decorated = render(editing);
    EXPECT_TRUE(hasColour(decorated, QRect(262, 25, 12, 20), text));
    // (State_Selected still picks the icon's Selected mode, which tints it.)
    EXPECT_TRUE(hasInk(decorated, QRect(20, 27, 16, 16), base));
    EXPECT_FALSE(hasInk(image, QRect(20, 27, 16, 16), base));
}

TEST_F(CardStyleTest, LargeCardDrawsItsContentInTheBottomSeventyPixels)
{
    QPixmap square(16, 16);
    square.fill(red);
    CardStyle large = card(300, 150);
    large.size = CardStyle::Large;
    large.title = "HHHH";
    large.options = CardStyle::ShowDecoration;
    large.icon = QIcon(square);
    large.iconSize = QSize(16, 16);
    const QImage image = render(large);
    EXPECT_FALSE(hasInk(image, QRect(12, 12, 250, 68), base));
    EXPECT_TRUE(hasInk(image, QRect(49, 80, 200, 64), base));
    // The icon is centred in the content: at x 20, y 80 + (70 - 16) / 2.
    EXPECT_EQ(image.pixelColor(20, 107), red);
    EXPECT_EQ(image.pixelColor(35, 122), red);
    EXPECT_EQ(image.pixelColor(20, 106), base);
}

TEST_F(CardStyleTest, CompactCardShowsItsDetailOnlyBesideTheTitle)
{
    CardStyle compact = card(600, 44);
    compact.size = CardStyle::Compact;
    compact.title = "HHHH";
    compact.detail = "HHHH";
    const QImage without = render(compact);
    compact.options = CardStyle::ShowDetailedText;
    EXPECT_EQ(render(compact), without);

    // Horizontal: the detail column is (600 - 24 - 24 - 9) / 3 = 181 wide, right-aligned
    // up to 600 - 24.
    compact.orientation = Qt::Horizontal;
    const QImage beside = render(compact);
    EXPECT_TRUE(hasInk(beside, QRect(500, 6, 76, 32), base));
    EXPECT_FALSE(hasInk(without, QRect(500, 6, 76, 32), base));
}

TEST_F(CardStyleTest, ColourTagsFillStripsAtTheEdges)
{
    CardStyle tagged = card();
    tagged.leftTagBrush = QBrush(red);
    tagged.rightTagBrush = QBrush(red);
    EXPECT_NE(render(tagged).pixelColor(8, 35), red);
    tagged.options = CardStyle::ShowLeftColourTag | CardStyle::ShowRightColourTag;
    const QImage image = render(tagged);
    EXPECT_EQ(image.pixelColor(8, 35), red);
    EXPECT_EQ(image.pixelColor(291, 35), red);
    EXPECT_EQ(image.pixelColor(15, 35), base);
    EXPECT_EQ(image.pixelColor(284, 35), base);
}

TEST_F(CardStyleTest, FocusDrawsTheOuterOutline)
{
    CardStyle focused = card();
    EXPECT_FALSE(hasColour(render(focused), QRect(100, 0, 100, 1), button));
    focused.state |= QStyle::State_HasFocus;
    EXPECT_TRUE(hasColour(render(focused), QRect(100, 0, 100, 1), button));
    focused.state &= ~QStyle::State_HasFocus;
    focused.outlineColour = red;
    EXPECT_TRUE(hasColour(render(focused), QRect(100, 0, 100, 1), red));
}

TEST_F(CardStyleTest, FocusShowsOnACardThatAlwaysShowsItsOutline)
{
    // Row 1 lies inside the outline's ring only when the ring is wider than one pixel.
    const QRect secondRow(100, 1, 100, 1);
    CardStyle outlined = card();
    outlined.outlineColour = red;
    EXPECT_TRUE(hasColour(render(outlined), QRect(100, 0, 100, 1), red));
    EXPECT_FALSE(hasColour(render(outlined), secondRow, red));
    outlined.state |= QStyle::State_HasFocus;
    EXPECT_TRUE(hasColour(render(outlined), secondRow, red));

    CardStyle plain = card();
    plain.state |= QStyle::State_HasFocus;
    EXPECT_FALSE(hasColour(render(plain), secondRow, button));
}

TEST_F(CardStyleTest, ArrowIsDrawnAtTheRightInTheTitleColour)
{
    CardStyle arrow = card();
    EXPECT_FALSE(hasInk(render(arrow), QRect(262, 25, 12, 20), base));
    arrow.options = CardStyle::ShowArrow;
    EXPECT_TRUE(hasColour(render(arrow), QRect(262, 25, 12, 20), text));
    arrow.titleColour = red;
    EXPECT_TRUE(hasColour(render(arrow), QRect(262, 25, 12, 20), red));
}

TEST_F(CardStyleTest, HotspotDotFollowsTheTitleInTheNegativeColour)
{
    CardStyle hot = card();
    hot.options = CardStyle::ShowHotspot;
    hot.title = "HHHH";
    const QFontMetricsF metrics(hot.titleFont);
    const double right = 24 + metrics.horizontalAdvance(hot.title);
    const double bottom = (70 - metrics.height()) / 2 + metrics.height();
    const QPointF centre(right + 8,
                         bottom - metrics.leading() - metrics.descent() - metrics.xHeight() / 2);
    const QRect around(int(centre.x()) - 1, int(centre.y()) - 1, 3, 3);
    EXPECT_TRUE(hasColour(render(hot), around, red));

    // Under another application style the card has no style of its own and draws no dot.
    hot.style = nullptr;
    hot.actions = {action(3)};
    EXPECT_FALSE(hasColour(render(hot), QRect(0, 0, 300, 70), red));
}

TEST_F(CardStyleTest, CardWithoutApplicationStyleTakesTheMetricsOfTheApplication)
{
    CardStyle other = card();
    other.style = nullptr;
    other.actions = {action(1)};
    QStyle* application = QApplication::style();
    const int side = application->pixelMetric(QStyle::PM_ToolBarIconSize);
    const int spacing = application->pixelMetric(QStyle::PM_ToolBarItemSpacing);
    const QStyleOptionToolButton option;
    const int width =
        application->sizeFromContents(QStyle::CT_ToolButton, &option, QSize(side, side)).width();
    EXPECT_EQ(other.reservedRight(), 24 + width + spacing + 9);
    EXPECT_FALSE(render(other).isNull());
}

TEST_F(CardStyleTest, ActionAtHitsWholeCellsIncludingTheSpacing)
{
    CardStyle two = card();
    two.actions = {action(7), action(9)};
    const double x0 = 300 - 24 - 2 * cell;
    const double y0 = (70 - buttonSide) / 2.0;
    const QRectF firstCell(x0, y0, buttonSide, buttonSide);
    const QRectF secondCell(x0 + cell, y0, buttonSide, buttonSide);
    const struct
    {
        QPointF point;
        quint32 id;
        QRectF rect;
    } cases[] = {
        {{x0 + 0.5, 30}, 7, firstCell},
        {{x0 - 0.1, 30}, CardStyle::NoAction, {}},
        {{x0 + cell - 0.1, 30}, 7, firstCell},
        {{x0 + cell, 30}, 9, secondCell},
        {{x0 + 2 * cell - 0.1, y0 + buttonSide - 0.1}, 9, secondCell},
        {{x0 + 2 * cell, 30}, CardStyle::NoAction, {}},
        {{x0 + 10, y0 - 0.1}, CardStyle::NoAction, {}},
        {{x0 + 10, y0 + buttonSide}, CardStyle::NoAction, {}},
    };
    for (const auto& c : cases) {
        const auto hit = two.actionAt(c.point);
        EXPECT_EQ(hit.first, c.id) << c.point.x() << "," << c.point.y();
        EXPECT_EQ(hit.second, c.rect) << c.point.x() << "," << c.point.y();
    }
    EXPECT_EQ(card().actionAt({250, 30}).first, 4294967295u);

    // With the arrow the buttons move 25 to the left.
    two.options = CardStyle::ShowArrow;
    EXPECT_EQ(two.actionAt({x0 - 25 + 0.5, 30}).first, 7u);
    EXPECT_EQ(two.actionAt({x0 + 2 * cell - 25 - 0.5, 30}).first, 9u);
}

TEST_F(CardStyleTest, LargeCardHitsItsActionsWhereItDrawsThem)
{
    CardStyle large = card(300, 150);
    large.size = CardStyle::Large;
    large.actions = {action(5, QStyle::State_Enabled | QStyle::State_MouseOver)};
    // Drawn and hit in the bottom 70, centred there.
    const int x = 300 - 24 - cell + 1 + 4;
    EXPECT_EQ(large.actionAt({double(x), 115}).first, 5u);
    EXPECT_EQ(large.actionAt({double(x), 75}).first, CardStyle::NoAction);
    EXPECT_EQ(render(large).pixelColor(x, 115), alternateBase);
}

TEST_F(CardStyleTest, VerticalTileHasNoActionsToHit)
{
    // A tile draws no action buttons, so none can be hit where a row card would have them.
    CardStyle tile = card();
    tile.size = CardStyle::Vertical;
    tile.actions = {action(5)};
    CardStyle row = tile;
    row.size = CardStyle::Normal;
    const QPointF point(300 - 24 - cell + 4, 35);
    EXPECT_EQ(row.actionAt(point).first, 5u);
    EXPECT_EQ(tile.actionAt(point).first, CardStyle::NoAction);
    EXPECT_EQ(tile.actionAt(point).second, QRectF());
}

TEST_F(CardStyleTest, VerticalTileCentresItsIconAndWrapsItsDetailOnTwoLines)
{
    QPixmap square(32, 32);
    square.fill(red);
    CardStyle tile = card(200, 160);
    tile.size = CardStyle::Vertical;
    tile.options = CardStyle::ShowDecoration | CardStyle::ShowDetailedText;
    tile.icon = QIcon(square);
    tile.iconSize = QSize(32, 32);
    tile.title = "HH";
    tile.detail = "HHHH HHHH HHHH HHHH HHHH HHHH HHHH HHHH HHHH HHHH HHHH";
    const QImage image = render(tile);
    // The icon in the middle: (200 - 32) / 2 = 84, (160 - 32) / 2 = 64.
    EXPECT_EQ(image.pixelColor(84, 64), red);
    EXPECT_EQ(image.pixelColor(115, 95), red);
    EXPECT_NE(image.pixelColor(83, 64), red);

    const QFontMetricsF titleMetrics(tile.titleFont);
    const QFontMetricsF detailMetrics(tile.detailFont);
    const double line = std::max(2 * detailMetrics.height(), titleMetrics.height());
    // Title centred in its band: no ink at the band's left and right ends.
    EXPECT_TRUE(hasInk(image, QRect(24, 10, 152, int(line)), base));
    EXPECT_FALSE(hasInk(image, QRect(24, 10, 40, int(line)), base));
    // The detail fills two lines at the bottom, not more.
    const int detailTop = int(160 - 10 - line);
    const int oneLine = int(detailMetrics.lineSpacing());
    EXPECT_TRUE(hasInk(image, QRect(24, detailTop, 152, oneLine), base));
    EXPECT_TRUE(hasInk(image, QRect(24, detailTop + oneLine, 152, oneLine), base));
    EXPECT_FALSE(hasInk(image, QRect(24, detailTop - 6, 152, 5), base));

    // No actions and no arrow on a tile.
    tile.options |= CardStyle::ShowArrow;
    tile.actions = {action(1, QStyle::State_Enabled | QStyle::State_MouseOver)};
    EXPECT_EQ(render(tile), image);
}

TEST_F(CardStyleTest, PaintRestoresThePainterOpacity)
{
    QImage image = blankCardImage(300, 70);
    QPainter painter(&image);
    painter.setOpacity(0.7);
    CardStyle faded = card();
    faded.opacity = 0.3;
    CardStyle::paint(&painter, faded);
    EXPECT_DOUBLE_EQ(painter.opacity(), 0.7);
}

TEST_F(CardStyleTest, FromItemTakesTheViewItem)
{
    QStandardItemModel model;
    auto* item = new QStandardItem("Title");
    item->setData("Detail", Qt::UserRole);
    QPixmap square(8, 8);
    square.fill(red);
    item->setData(QIcon(square), Qt::DecorationRole);
    model.appendRow(item);
    const QModelIndex index = model.index(0, 0);

    QStyleOptionViewItem option;
    option.rect = QRect(1, 2, 200, 70);
    option.state = QStyle::State_Enabled | QStyle::State_Selected;
    option.palette = cardTestPalette();
    option.decorationSize = QSize(16, 16);

    CardStyle base;
    base.options = CardStyle::ShowDecoration | CardStyle::ShowDetailedText;
    base.size = CardStyle::Compact;
    const CardStyle filled = CardStyle::fromIndex(option, index, &base, Qt::UserRole);
    EXPECT_EQ(filled.size, CardStyle::Compact);
    EXPECT_EQ(filled.rect, QRectF(1, 2, 200, 70));
    EXPECT_EQ(filled.state, option.state);
    EXPECT_EQ(filled.iconSize, QSize(16, 16));
    EXPECT_FALSE(filled.icon.isNull());
    EXPECT_EQ(filled.title, "Title");
    EXPECT_EQ(filled.detail, "Detail");
    EXPECT_DOUBLE_EQ(filled.devicePixelRatio, 1.0);
    // No widget: the application style, when it is the application's own (an earlier test of the
    // program may have installed it), else none.
    EXPECT_EQ(filled.style, qobject_cast<TovikStyle*>(QApplication::style()));

    EXPECT_EQ(CardStyle::fromItem(option, index, &base, Qt::DisplayRole, Qt::DisplayRole).detail,
              "Title");
    // A pixmap decoration converts to an icon; text does not.
    item->setData(square, Qt::DecorationRole);
    EXPECT_FALSE(CardStyle::fromIndex(option, index, &base, Qt::UserRole).icon.isNull());
    item->setData(QStringLiteral("not an icon"), Qt::DecorationRole);
    EXPECT_TRUE(CardStyle::fromIndex(option, index, &base, Qt::UserRole).icon.isNull());

    const CardStyle bare = CardStyle::fromIndex(option, index, nullptr, Qt::UserRole);
    EXPECT_TRUE(bare.icon.isNull());
    EXPECT_TRUE(bare.detail.isEmpty());
    EXPECT_TRUE(CardStyle::fromIndex(option, QModelIndex(), &base, Qt::UserRole).title.isEmpty());

    QWidget view;
    view.setStyle(style.get());
    option.widget = &view;
    EXPECT_EQ(CardStyle::fromIndex(option, index, &base, Qt::UserRole).style, style.get());
    view.setStyle(nullptr);
}

TEST_F(CardStyleTest, RepaintsFollowWhatChangedAndLookAlikeWherever)
{
    CardStyle first = card();
    first.title = "First";
    first.detail = "Detail";
    first.options |= CardStyle::ShowDetailedText;
    const QImage once = render(first);
    CardStyle other = first;
    other.title = "Other";
    other.detail = "Changed";
    EXPECT_NE(render(other), once);
    EXPECT_EQ(render(first), once) << "the same card paints the same again";
    // Moved by the painter: the same pixels, moved.
    for (const QPoint& offset : {QPoint(10, 5), QPoint(0, 71)}) {
        QImage moved = blankCardImage(320, 150);
        {
            QPainter painter(&moved);
            painter.translate(offset);
            CardStyle::paint(&painter, first);
        }
        EXPECT_EQ(moved.copy(QRect(offset, once.size())), once) << offset.x() << "," << offset.y();
    }
}

TEST_F(CardStyleTest, DrawElidedTextReportsItsBounds)
{
    QImage image = blankCardImage(300, 70);
    QPainter painter(&image);
    QRectF bounds;
    const QFont font = headingFont();
    drawElidedText(&painter, "HHHH", QRectF(10, 0, 200, 70), font, red,
                   Qt::AlignLeft | Qt::AlignVCenter, Qt::ElideRight, &bounds);
    const QFontMetricsF metrics(font);
    EXPECT_DOUBLE_EQ(bounds.left(), 10);
    EXPECT_NEAR(bounds.width(), metrics.horizontalAdvance("HHHH"), 1.0);
    EXPECT_EQ(painter.pen().color(), red);
}

} // namespace card_style_test
