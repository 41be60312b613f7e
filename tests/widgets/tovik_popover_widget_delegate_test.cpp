// The application's popover look: margins per arrow edge and close button, the close button's
// rectangle, and the frame, chevron and close icon it paints.
#include "widgets/theme_resources.h"
#include "widgets/tovik_popover_widget_delegate.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include <gtest/gtest.h>

namespace tovik_popover_widget_delegate_test {

struct MarginCase
{
    int edge;
    bool closeButton;
    QMargins margins;
};

class TovikPopoverMarginsTest : public ::testing::TestWithParam<MarginCase>
{
};

TEST_P(TovikPopoverMarginsTest, ArrowSideGetsTheArrowDepth)
{
    TovikPopoverWidgetDelegate delegate;
    delegate.arrowEdgeChanged(Qt::BottomEdge);
    delegate.arrowEdgeChanged(GetParam().edge);
    EXPECT_EQ(delegate.contentsMargins(GetParam().closeButton), GetParam().margins);
}

INSTANTIATE_TEST_SUITE_P(Edges, TovikPopoverMarginsTest,
                         ::testing::Values(MarginCase{Qt::TopEdge, false, QMargins(0, 16, 0, 0)},
                                           MarginCase{Qt::TopEdge, true, QMargins(0, 40, 0, 0)},
                                           MarginCase{Qt::LeftEdge, false, QMargins(16, 0, 0, 0)},
                                           MarginCase{Qt::RightEdge, true, QMargins(0, 24, 16, 0)},
                                           MarginCase{Qt::BottomEdge, false, QMargins(0, 0, 0, 16)},
                                           MarginCase{Qt::BottomEdge, true, QMargins(0, 24, 0, 16)},
                                           MarginCase{0, false, QMargins(0, 0, 0, 0)},
                                           MarginCase{0, true, QMargins(0, 24, 0, 0)}));

TEST(TovikPopoverWidgetDelegateTest, CloseButtonSitsInsideTheTopRightCorner)
{
    TovikPopoverWidgetDelegate delegate;
    const QRect popover(0, 0, 200, 100);
    delegate.arrowEdgeChanged(Qt::TopEdge);
    // x = 199 + 1 - 0 - 24, y = 0 + 16 + 8.
    EXPECT_EQ(delegate.closeButtonRect(popover), QRectF(176, 24, 16, 16));
    EXPECT_TRUE(delegate.isOverCloseButton(popover, QPoint(180, 30)));
    EXPECT_FALSE(delegate.isOverCloseButton(popover, QPoint(180, 12)));
    delegate.arrowEdgeChanged(Qt::RightEdge);
    EXPECT_EQ(delegate.closeButtonRect(popover), QRectF(160, 8, 16, 16));
    EXPECT_FALSE(delegate.isOverCloseButton(popover, QPoint(180, 12)));
}

class TovikPopoverPaintTest : public ::testing::Test
{
protected:
    QImage paint(int edge, int offset, bool closeButton)
    {
        delegate.arrowEdgeChanged(edge);
        QImage image(100, 80, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        delegate.paint(&painter, image.rect(), edge, offset, closeButton, false);
        return image;
    }

    static bool isFrameColour(const QColor& colour)
    {
        const QColor frame = QPalette().color(QPalette::Highlight);
        return colour.alpha() > 128 && std::abs(colour.red() - frame.red()) < 40 &&
               std::abs(colour.green() - frame.green()) < 40 &&
               std::abs(colour.blue() - frame.blue()) < 40;
    }

    TovikPopoverWidgetDelegate delegate;
};

TEST_F(TovikPopoverPaintTest, TopChevronAboveTheFrame)
{
    const QImage image = paint(Qt::TopEdge, 0, false);
    // The chevron's apex is at (42.5 + 7.5, 4); the frame's top border at y 16 to 18.
    EXPECT_TRUE(isFrameColour(image.pixelColor(50, 5)));
    EXPECT_EQ(image.pixelColor(50, 1).alpha(), 0);
    EXPECT_EQ(image.pixelColor(50, 14).alpha(), 0);
    EXPECT_TRUE(isFrameColour(image.pixelColor(50, 17)));
    EXPECT_EQ(image.pixelColor(50, 40), QPalette().color(QPalette::Window));
    // An offset moves the chevron sideways.
    const QImage shifted = paint(Qt::TopEdge, -30, false);
    EXPECT_TRUE(isFrameColour(shifted.pixelColor(20, 5)));
    EXPECT_EQ(shifted.pixelColor(50, 5).alpha(), 0);
}

TEST_F(TovikPopoverPaintTest, EdgeZeroHasNoArrowAndAFullFrame)
{
    const QImage image = paint(0, 0, false);
    EXPECT_TRUE(isFrameColour(image.pixelColor(50, 1)));
    EXPECT_TRUE(isFrameColour(image.pixelColor(1, 40)));
    EXPECT_EQ(image.pixelColor(50, 40), QPalette().color(QPalette::Window));
}

TEST_F(TovikPopoverPaintTest, SideChevronsPointAtTheAnchor)
{
    // Left edge: box (4, 32.5, 8, 15), apex at (4, 40). Right edge: box (88, 32.5, 8, 15).
    const QImage left = paint(Qt::LeftEdge, 0, false);
    EXPECT_TRUE(isFrameColour(left.pixelColor(5, 40)));
    EXPECT_EQ(left.pixelColor(1, 40).alpha(), 0);
    const QImage right = paint(Qt::RightEdge, 0, false);
    EXPECT_TRUE(isFrameColour(right.pixelColor(94, 40)));
    EXPECT_EQ(right.pixelColor(98, 40).alpha(), 0);
    const QImage bottom = paint(Qt::BottomEdge, 0, false);
    EXPECT_TRUE(isFrameColour(bottom.pixelColor(50, 75)));
    EXPECT_EQ(bottom.pixelColor(50, 78).alpha(), 0);
}

TEST_F(TovikPopoverPaintTest, CloseIconIsDrawnWhenVisible)
{
    registerThemeResources();
    const QStringList saved = QDir::searchPaths("vlrn");
    QDir::setSearchPaths("vlrn", {":/light", ":/"});
    delegate.loadIcons();
    const QImage shown = paint(Qt::TopEdge, 0, true);
    const QImage hidden = paint(Qt::TopEdge, 0, false);
    QDir::setSearchPaths("vlrn", saved);
    // The close button covers (76, 24) to (91, 39); its middle is the cross.
    EXPECT_NE(shown.pixelColor(84, 32), hidden.pixelColor(84, 32));
    EXPECT_EQ(shown.pixelColor(60, 32), hidden.pixelColor(60, 32));
}

} // namespace tovik_popover_widget_delegate_test
