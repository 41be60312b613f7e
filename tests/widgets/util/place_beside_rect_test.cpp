// Anchored placement of a 100 x 50 box in a 400 x 300 container; expected positions worked
// out by hand from the anchor points, the overflow and the flip and shift rules.
#include "widgets/util/place_beside_rect.h"

#include <gtest/gtest.h>

namespace {

constexpr int anchors(int horizontal, int vertical)
{
    return horizontal | (vertical << 8);
}

TEST(AnchoredPlacementTest, BoxesKeepFlipOrShiftAsTheyOverflow)
{
    struct Case
    {
        const char* what;
        int boxAnchor;
        QRectF target;
        int targetAnchor;
        QPointF expected;
    };
    const Case cases[] = {
        {"below-left, fits", anchors(0, 0), QRectF(50, 100, 80, 40), anchors(0, 2),
         QPointF(50, 140)},
        {"below-left near the bottom flips above", anchors(0, 0), QRectF(50, 260, 80, 20),
         anchors(0, 2), QPointF(50, 210)},
        {"below near the right edge shifts left", anchors(0, 0), QRectF(350, 100, 40, 20),
         anchors(0, 2), QPointF(300, 120)},
        {"diagonal overflowing both ways", anchors(0, 0), QRectF(330, 270, 40, 20), anchors(2, 2),
         QPointF(300, 220)},
        {"centred below, past the left edge", anchors(1, 0), QRectF(10, 100, 20, 20), anchors(1, 2),
         QPointF(0, 120)},
        {"above the target's top, past the top edge", anchors(2, 2), QRectF(200, 20, 40, 20),
         anchors(2, 0), QPointF(140, 40)},
        {"beside the target, past the right edge flips left", anchors(0, 1),
         QRectF(330, 100, 40, 40), anchors(2, 1), QPointF(230, 95)},
        {"left of a wide target, no room on either side, slides inside", anchors(2, 0),
         QRectF(60, 100, 280, 100), anchors(0, 0), QPointF(300, 100)},
        {"above a tall target, no room above or below, slides inside", anchors(0, 2),
         QRectF(50, 20, 40, 260), anchors(0, 0), QPointF(50, 250)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(placeBesideRect(QSizeF(100, 50), c.boxAnchor, c.target, c.targetAnchor,
                                  QSizeF(400, 300)),
                  c.expected)
            << c.what;
    }
}

} // namespace
