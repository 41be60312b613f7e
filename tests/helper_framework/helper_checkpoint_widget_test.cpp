#include "checkpoint_click_recorder.h"
#include "widgets/theme_fonts.h"
#include "widgets/util/helper/helper_checkpoint_widget.h"
#include "widgets/util/helper/helper_checkpoints.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

const char stripPages[26] = {};
HelperPageHandle stripPage(char name)
{
    return reinterpret_cast<HelperPageHandle>(&stripPages[name - 'A']);
}

std::vector<HelperPageHandle> stripHistory(const std::string& names)
{
    std::vector<HelperPageHandle> result;
    for (char name : names)
        result.push_back(stripPage(name));
    return result;
}

const QColor windowColour(255, 255, 255);
const QColor alternateColour(0, 0, 255);
const QColor textColour(0, 0, 0);
const QColor linkColour(255, 0, 0);

class StripFixture : public ::testing::Test
{
protected:
    void setUpStrip(const std::string& names)
    {
        std::vector<HelperCheckpoint> list;
        for (char name : names) {
            list.push_back({stripPage(name),
                            [this, name] {
                                ++titleCalls;
                                return QStringLiteral("Step %1 %2").arg(QChar(name)).arg(language);
                            },
                            [this, name] {
                                ++descriptionCalls;
                                return QStringLiteral("About %1").arg(QChar(name));
                            }});
        }
        checkpoints.reset(list);
        QPalette colours;
        colours.setColor(QPalette::Window, windowColour);
        colours.setColor(QPalette::AlternateBase, alternateColour);
        colours.setColor(QPalette::Text, textColour);
        colours.setColor(QPalette::Link, linkColour);
        widget.setPalette(colours);
        widget.resize(widget.minimumSizeHint() + QSize(40, 20));
    }

    QImage render()
    {
        QImage image(widget.size(), QImage::Format_ARGB32);
        image.fill(Qt::green);
        widget.render(&image);
        return image;
    }

    // The track colour at a depth below the marker of row index.
    QColor trackAt(const QImage& image, int row, double depth)
    {
        const double y = row * widget.rowHeight() + widget.markerDepth() + depth;
        return image.pixelColor(14, static_cast<int>(std::round(y)));
    }

    // Counts pixels close to colour inside the title box of row index.
    int titlePixels(const QImage& image, int row, const QColor& colour)
    {
        const int top = static_cast<int>(row * widget.rowHeight()) + 8;
        int count = 0;
        for (int y = top; y < top + static_cast<int>(widget.titleHeight()); ++y) {
            for (int x = 33; x < image.width() - 12; ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (std::abs(pixel.red() - colour.red()) < 40 &&
                    std::abs(pixel.green() - colour.green()) < 40 &&
                    std::abs(pixel.blue() - colour.blue()) < 40)
                    ++count;
            }
        }
        return count;
    }

    void moveTo(double y)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(60, y), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&widget, &move);
    }

    int titleCalls = 0;
    int descriptionCalls = 0;
    QString language = QStringLiteral("en");
    HelperCheckpoints checkpoints;
    HelperCheckpointWidget widget{&checkpoints};
};

TEST_F(StripFixture, EmptyListIsOneHundredFortyOneWideAndOneEndMarkerHigh)
{
    const double th = QFontMetricsF(headingFont()).height();
    // 2 x 12 + 5 + 2 x 4 + 4 + 100, and 6.5 + (4 + 4 + th / 2) + 4.
    EXPECT_EQ(widget.minimumSizeHint().width(), 141);
    EXPECT_EQ(widget.minimumSizeHint().height(), static_cast<int>(6.5 + 8 + th / 2 + 4));
}

TEST_F(StripFixture, SizeFollowsRowsAndWidestTitle)
{
    std::vector<HelperCheckpoint> list{
        {stripPage('A'), [] { return QStringLiteral("A very long checkpoint title here"); },
         [] { return QStringLiteral("Short"); }},
        {stripPage('B'), [] { return QStringLiteral("B"); }, [] { return QString(); }}};
    checkpoints.reset(list);
    const QFont title = headingFont();
    QFont description;
    description.setPointSizeF(10.6);
    const double th = QFontMetricsF(title).height();
    const double tw = std::max(
        100.0, QFontMetricsF(title).horizontalAdvance("A very long checkpoint title here"));
    const double dh = QFontMetricsF(description).height();
    const double rh = 16 + th + dh;
    EXPECT_DOUBLE_EQ(widget.textWidth(), tw);
    EXPECT_NEAR(widget.rowHeight(), rh, 1.0);
    EXPECT_EQ(widget.minimumSizeHint().width(), static_cast<int>(41 + tw));
    EXPECT_NEAR(widget.minimumSizeHint().height(), 2 * rh + 6.5 + 8 + th / 2 + 4, 2.0);
    EXPECT_EQ(widget.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(widget.sizePolicy().verticalPolicy(), QSizePolicy::MinimumExpanding);
    EXPECT_TRUE(widget.hasMouseTracking());
}

TEST_F(StripFixture, LanguageChangeReevaluatesEveryProvider)
{
    setUpStrip("AB");
    EXPECT_EQ(widget.cachedTitle(1), "Step B en");
    EXPECT_EQ(widget.cachedDescription(0), "About A");
    titleCalls = 0;
    descriptionCalls = 0;
    language = QStringLiteral("de");
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&widget, &change);
    EXPECT_EQ(titleCalls, 2);
    EXPECT_EQ(descriptionCalls, 2);
    EXPECT_EQ(widget.cachedTitle(0), "Step A de");
    EXPECT_EQ(widget.cachedTitle(1), "Step B de");
}

TEST_F(StripFixture, PassedTrackIsLinkAndCurrentTitleIsLink)
{
    setUpStrip("ABE");
    checkpoints.updateProgress(stripHistory("AXB"));
    const QImage image = render();
    const double below = widget.rowHeight() / 2;
    EXPECT_EQ(trackAt(image, 0, below), linkColour);
    EXPECT_EQ(trackAt(image, 1, below), alternateColour);
    EXPECT_EQ(trackAt(image, 2, below), alternateColour);
    EXPECT_GT(titlePixels(image, 1, linkColour), 10);
    EXPECT_EQ(titlePixels(image, 0, linkColour), 0);
    EXPECT_EQ(titlePixels(image, 2, linkColour), 0);
}

TEST_F(StripFixture, LastReachedPassedCheckpointHasAHalfFilledTrackWithADot)
{
    setUpStrip("AB");
    checkpoints.updateProgress(stripHistory("AX"));
    const QImage image = render();
    const double rh = widget.rowHeight();
    const double split = rh / 2;
    // Between the marker (radius 6.5, pen 2) and the dot (radius 4.5, pen 2).
    EXPECT_EQ(trackAt(image, 0, (7.5 + split - 5.5) / 2), linkColour);
    EXPECT_EQ(trackAt(image, 0, split), linkColour);
    EXPECT_EQ(trackAt(image, 0, (split + 5.5 + rh - 7.5) / 2), alternateColour);
    // Just below the split only the dot is Link: the unfilled half starts at the split.
    EXPECT_EQ(trackAt(image, 0, split + 3.5), linkColour);
    EXPECT_EQ(trackAt(image, 0, split + 7.5), alternateColour);
    // A is passed yet the last reached one: its title is in Link.
    EXPECT_GT(titlePixels(image, 0, linkColour), 10);
}

TEST_F(StripFixture, NothingReachedLeavesTheWholeTrackUnfilled)
{
    setUpStrip("AB");
    checkpoints.updateProgress(stripHistory("B"));
    const QImage image = render();
    EXPECT_EQ(trackAt(image, 0, widget.rowHeight() / 2), alternateColour);
    EXPECT_EQ(trackAt(image, 1, widget.rowHeight() / 2), alternateColour);
    EXPECT_EQ(titlePixels(image, 0, linkColour), 0);
    EXPECT_EQ(titlePixels(image, 1, linkColour), 0);
}

TEST_F(StripFixture, MarkersAreFilledWithWindow)
{
    setUpStrip("AB");
    const QImage image = render();
    for (int row = 0; row <= 2; ++row)
        EXPECT_EQ(trackAt(image, row, 0), windowColour) << row;
}

// Five checkpoints, as the touch-station helper has, draw six circles: one level with each
// title and one a row below the last that ends the track; nothing is drawn below that.
TEST_F(StripFixture, OneMarkerPerCheckpointAndOneEndingTheTrack)
{
    setUpStrip("ABCDE");
    checkpoints.updateProgress(stripHistory("AB"));
    const QImage image = render();
    // The outlines are the only Text-coloured pixels on the track's axis: two runs per circle.
    std::vector<int> runStarts;
    std::vector<int> runEnds;
    bool inRun = false;
    for (int y = 0; y < image.height(); ++y) {
        const QColor pixel = image.pixelColor(14, y);
        const bool dark = pixel.red() < 100 && pixel.green() < 100 && pixel.blue() < 100;
        if (dark && !inRun)
            runStarts.push_back(y);
        if (!dark && inRun)
            runEnds.push_back(y);
        inRun = dark;
    }
    ASSERT_FALSE(inRun);
    ASSERT_EQ(runStarts.size(), 12u);
    for (int marker = 0; marker < 6; ++marker) {
        const double centre = (runStarts[2 * marker] + runEnds[2 * marker + 1]) / 2.0;
        EXPECT_NEAR(centre, marker * widget.rowHeight() + widget.markerDepth(), 1.0) << marker;
    }
}

TEST_F(StripFixture, HoverAndClickReportTheRowsPage)
{
    setUpStrip("AB");
    CheckpointClickRecorder clicked(&widget);
    const double rh = widget.rowHeight();
    moveTo(rh * 1.5);
    EXPECT_EQ(widget.hoveredPage(), stripPage('B'));
    QImage image = render();
    // The hover box lies right of the track, in AlternateBase.
    EXPECT_EQ(image.pixelColor(31, static_cast<int>(rh * 1.5)), alternateColour);
    EXPECT_NE(image.pixelColor(31, static_cast<int>(rh * 0.5)), alternateColour);
    QTest::mouseClick(&widget, Qt::RightButton, Qt::NoModifier, QPoint(60, int(rh * 1.5)));
    EXPECT_EQ(clicked.pages, stripHistory("B"));
    moveTo(rh * 0.2);
    EXPECT_EQ(widget.hoveredPage(), stripPage('A'));
}

TEST_F(StripFixture, BelowTheLastRowNothingIsHoveredOrClicked)
{
    setUpStrip("AB");
    CheckpointClickRecorder clicked(&widget);
    moveTo(widget.rowHeight() * 2 + 3);
    EXPECT_EQ(widget.hoveredPage(), nullptr);
    const QImage image = render();
    EXPECT_NE(image.pixelColor(31, static_cast<int>(widget.rowHeight() * 2 + 3)), alternateColour);
    QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier,
                      QPoint(60, int(widget.rowHeight() * 2 + 3)));
    EXPECT_TRUE(clicked.pages.empty());
}

TEST_F(StripFixture, LeavingClearsTheHover)
{
    setUpStrip("AB");
    moveTo(3);
    ASSERT_EQ(widget.hoveredPage(), stripPage('A'));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&widget, &leave);
    EXPECT_EQ(widget.hoveredPage(), nullptr);
}

TEST_F(StripFixture, ResetResizesTheCache)
{
    setUpStrip("ABE");
    EXPECT_EQ(widget.cachedTitle(2), "Step E en");
    setUpStrip("A");
    EXPECT_EQ(widget.cachedTitle(0), "Step A en");
    EXPECT_EQ(widget.cachedTitle(1), QString());
}

} // namespace
