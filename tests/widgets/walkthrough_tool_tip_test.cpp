// The walkthrough bubble: its size from the texts and the fixed lengths, the button row with and
// without navigation, Back missing on the first step, Finish on the last, and no dots without a
// sequence.
#include "widgets/theme_fonts.h"
#include "widgets/walkthrough_tool_tip.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace walkthrough_tool_tip_test {

constexpr double margin = 20;
constexpr double spacing = 9;
constexpr double closeSide = 16;

double headerWidth(const QString& walkthroughTitle, const QString& stepTitle)
{
    return std::max(QFontMetricsF(headingFont()).horizontalAdvance(stepTitle),
                    QFontMetricsF(detailFont()).horizontalAdvance(walkthroughTitle)) +
           spacing + closeSide;
}

double buttonWidth()
{
    const QFontMetricsF detail(detailFont());
    return 16 + std::max({detail.horizontalAdvance(QStringLiteral("Finish")),
                          detail.horizontalAdvance(QStringLiteral("Next")),
                          detail.horizontalAdvance(QStringLiteral("Back"))});
}

TEST(WalkthroughToolTipTest, SizeFollowsTheTextsAndTheRow)
{
    const QString shortTitle = QStringLiteral("Tour");
    const QString longTitle = QStringLiteral("Click and drag to add a rectangular space.");
    struct Case
    {
        const char* what;
        QString stepTitle;
        quint64 count;
        bool navigation;
        double rowHeight;
        double rowWidth;
    };
    const double dots5 = 5 * 6 + 4 * 3;
    const double buttonHeight = 8 + QFontMetricsF(detailFont()).lineSpacing();
    const Case cases[] = {
        {"dots only", shortTitle, 5, false, 6, dots5},
        {"buttons and dots", shortTitle, 5, true, buttonHeight, dots5 + 2 * (buttonWidth() + 20)},
        {"long title wider than the row", longTitle, 2, false, 6, 2 * 6 + 3},
        {"no sequence", QString(), 0, false, 6, 0},
    };
    const QFontMetricsF detail(detailFont());
    const QFontMetricsF heading(headingFont());
    for (const Case& c : cases) {
        WalkthroughToolTip tip;
        tip.setWalkthroughTitle(QStringLiteral("Walkthrough"));
        tip.setStepTitle(c.stepTitle);
        tip.setProgress(0, c.count);
        tip.setNavigationEnabled(c.navigation);
        const double content =
            std::max(c.rowWidth, headerWidth(QStringLiteral("Walkthrough"), c.stepTitle));
        const QSize size = tip.sizeHint();
        EXPECT_EQ(size.width(), int(std::ceil(2 * margin + content))) << c.what;
        EXPECT_EQ(size.height(), int(std::ceil(2 * margin + detail.height() + heading.height() +
                                               spacing + c.rowHeight)))
            << c.what;
        EXPECT_DOUBLE_EQ(tip.rowHeight(), c.rowHeight) << c.what;
        EXPECT_EQ(tip.textHeight(), 0) << c.what;
        EXPECT_EQ(tip.minimumSizeHint(), size) << c.what;
    }
}

TEST(WalkthroughToolTipTest, StepTextWrapsAtTheContentWidthAndAddsItsSpacing)
{
    WalkthroughToolTip tip;
    tip.setStepTitle(QStringLiteral("Canvas"));
    tip.setProgress(0, 3);
    const QSize bare = tip.sizeHint();
    tip.setStepText(QString(400, QLatin1Char('w')).replace(QRegularExpression("(w{9})"), "\\1 "));
    const QSize withText = tip.sizeHint();
    EXPECT_EQ(withText.width(), bare.width());
    EXPECT_GT(tip.textHeight(), 2 * QFontMetricsF(detailFont()).height());
    EXPECT_NEAR(withText.height(), bare.height() + tip.textHeight(), 1.0);
    // A very long text wraps as well and still paints.
    tip.setStepText(QString(10000, QLatin1Char('x')));
    tip.resize(tip.sizeHint());
    QImage image(tip.size(), QImage::Format_ARGB32);
    tip.render(&image);
    EXPECT_EQ(tip.sizeHint().width(), bare.width());
    tip.setStepText(QString());
    EXPECT_EQ(tip.sizeHint(), bare);
}

TEST(WalkthroughToolTipTest, ButtonsReportTheirClicks)
{
    WalkthroughToolTip tip;
    tip.setStepTitle(QStringLiteral("Canvas"));
    tip.setProgress(0, 3);
    tip.setNavigationEnabled(true);
    tip.resize(tip.sizeHint());
    tip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tip));
    QSignalSpy closed(&tip, &WalkthroughToolTip::closeRequested);
    QSignalSpy back(&tip, &WalkthroughToolTip::backRequested);
    QSignalSpy next(&tip, &WalkthroughToolTip::nextRequested);
    auto click = [&tip](const QRectF& area) {
        QTest::mouseClick(&tip, Qt::LeftButton, {}, area.center().toPoint());
    };
    // First step: no Back.
    click(tip.backRect());
    EXPECT_EQ(back.count(), 0);
    click(tip.nextRect());
    EXPECT_EQ(next.count(), 1);
    tip.setProgress(2, 3);
    click(tip.backRect());
    EXPECT_EQ(back.count(), 1);
    // The last step's Finish still asks for next.
    click(tip.nextRect());
    EXPECT_EQ(next.count(), 2);
    click(tip.closeRect());
    EXPECT_EQ(closed.count(), 1);
    // Elsewhere nothing; without navigation the buttons are gone.
    QTest::mouseClick(&tip, Qt::LeftButton, {}, QPoint(2, 2));
    tip.setNavigationEnabled(false);
    click(tip.nextRect());
    click(tip.backRect());
    EXPECT_EQ(next.count(), 2);
    EXPECT_EQ(back.count(), 1);
    EXPECT_EQ(closed.count(), 1);
}

TEST(WalkthroughToolTipTest, DotsSitCentredOnTheRow)
{
    WalkthroughToolTip tip;
    tip.setProgress(1, 4);
    const QSize size = tip.sizeHint();
    EXPECT_DOUBLE_EQ(tip.firstDotCentre().x(), size.width() / 2.0 - 3 * 9 / 2.0);
    EXPECT_DOUBLE_EQ(tip.firstDotCentre().y(), size.height() - margin - 3);
    EXPECT_EQ(tip.closeRect(), QRectF(size.width() - margin - closeSide, margin, 16, 16));
}

} // namespace walkthrough_tool_tip_test
