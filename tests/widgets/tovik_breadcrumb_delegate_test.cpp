// The breadcrumb delegate: item and separator sizes, and what items and separators paint.
#include "card_test_support.h"

#include "widgets/tovik_breadcrumb_delegate.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace tovik_breadcrumb_delegate_test {

using namespace card_test_support;

QImage paintedItem(TovikBreadcrumbDelegate& delegate, QWidget& widget, QStyle::State state)
{
    QImage image = blankCardImage(120, 44);
    QPainter painter(&image);
    delegate.paintItem(&painter, QRect(0, 0, 120, 44), QString(), QIcon(), 0, state, &widget);
    return image;
}

class TovikBreadcrumbDelegateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        style = makeCardTestStyle();
        ASSERT_TRUE(style);
        widget.setStyle(style.get());
        QPalette palette = cardTestPalette();
        // A disabled card would show red; the delegate always draws enabled cards.
        palette.setColor(QPalette::Disabled, QPalette::Base, QColor(0xff, 0x00, 0x00));
        widget.setPalette(palette);
    }
    void TearDown() override { widget.setStyle(nullptr); }

    std::unique_ptr<TovikStyle> style;
    QWidget widget;
    TovikBreadcrumbDelegate delegate;
};

TEST_F(TovikBreadcrumbDelegateTest, EmptyItemIsAnIndentAndAMarginWide)
{
    EXPECT_EQ(delegate.itemSizeHint(QString(), QIcon(), &widget), QSize(48, 44));
}

TEST_F(TovikBreadcrumbDelegateTest, ItemGrowsWithTheTextInTheWidgetsFont)
{
    QFont font = widget.font();
    font.setPointSize(20);
    widget.setFont(font);
    const QString text = QStringLiteral("Ground floor");
    const int advance = QFontMetrics(font).horizontalAdvance(text);
    EXPECT_EQ(delegate.itemSizeHint(text, QIcon(), &widget), QSize(advance + 48, 44));
}

TEST_F(TovikBreadcrumbDelegateTest, SeparatorIsTwelveByEleven)
{
    EXPECT_EQ(delegate.separatorSize(&widget), QSize(12, 11));
}

TEST_F(TovikBreadcrumbDelegateTest, SeparatorChevronIsCentred)
{
    QImage image = blankCardImage(12, 44);
    {
        QPainter painter(&image);
        delegate.paintSeparator(&painter, QRect(0, 0, 12, 44), &widget);
    }
    // The box (3, 16.5, 6, 11), widened by the 2-pixel pen's half width and square caps.
    const QRect around(1, 14, 10, 16);
    EXPECT_TRUE(hasInk(image, QRect(3, 16, 6, 12), Qt::transparent));
    EXPECT_FALSE(hasInk(image, QRect(0, 0, 12, around.top()), Qt::transparent));
    EXPECT_FALSE(hasInk(image, QRect(0, around.bottom() + 1, 12, 44), Qt::transparent));
    EXPECT_FALSE(hasInk(image, QRect(0, 0, around.left(), 44), Qt::transparent));
    EXPECT_FALSE(hasInk(image, QRect(around.right() + 1, 0, 12, 44), Qt::transparent));
    // The tip at the right middle, the open side at the left middle.
    const QColor windowText = widget.palette().color(QPalette::WindowText);
    EXPECT_TRUE(hasColour(image, QRect(8, 21, 2, 2), windowText));
    EXPECT_FALSE(hasInk(image, QRect(3, 21, 2, 2), Qt::transparent));
}

TEST_F(TovikBreadcrumbDelegateTest, StateZeroDrawsAnEnabledCard)
{
    const QImage image = paintedItem(delegate, widget, QStyle::State_None);
    EXPECT_TRUE(hasColour(image, QRect(60, 20, 2, 2), QColor(0, 0, 0)));
    EXPECT_FALSE(hasColour(image, image.rect(), QColor(0xff, 0x00, 0x00)));
}

TEST_F(TovikBreadcrumbDelegateTest, MouseOverGetsTheHoverFill)
{
    const QImage image = paintedItem(delegate, widget, QStyle::State_MouseOver);
    EXPECT_TRUE(hasColour(image, QRect(60, 20, 2, 2), QColor(0x80, 0x00, 0x80)));
}

TEST_F(TovikBreadcrumbDelegateTest, CardTakesTheWidgetsStyleOnlyWhenItIsTheApplications)
{
    EXPECT_EQ(TovikBreadcrumbDelegate::cardFor(QStringLiteral("A"), &widget).style, style.get());
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QWidget other;
    other.setStyle(fusion.get());
    other.setPalette(cardTestPalette());
    const CardStyle card = TovikBreadcrumbDelegate::cardFor(QStringLiteral("A"), &other);
    EXPECT_EQ(card.style, nullptr);
    EXPECT_EQ(card.size, CardStyle::Compact);
    EXPECT_EQ(card.title, QStringLiteral("A"));
    // Still painted, with the application style's metrics.
    const QImage image = paintedItem(delegate, other, QStyle::State_None);
    EXPECT_TRUE(hasColour(image, QRect(60, 20, 2, 2), QColor(0, 0, 0)));
    other.setStyle(nullptr);
}

TEST_F(TovikBreadcrumbDelegateTest, EmptyRectsDrawNothing)
{
    QImage image = blankCardImage(20, 20);
    {
        QPainter painter(&image);
        delegate.paintItem(&painter, QRect(5, 5, 0, 10), QStringLiteral("A"), QIcon(), 0,
                           QStyle::State_None, &widget);
        delegate.paintSeparator(&painter, QRect(5, 5, -4, 10), &widget);
    }
    EXPECT_FALSE(hasInk(image, image.rect(), Qt::transparent));
}

} // namespace tovik_breadcrumb_delegate_test
