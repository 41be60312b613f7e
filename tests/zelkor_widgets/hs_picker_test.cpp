// The hue-saturation wheel: geometry, hue per direction (also against Python's atan2 for every
// pixel), presses outside, dragging onto the rim with the pointer warp, clamping, the grey
// wheel, overlays and their removal when destroyed.
#include "protocols/python_script.h"
#include "zelkor_widgets/hs_picker.h"
#include "zelkor_widgets/multiple_hs_overlay.h"

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace hs_picker_test {

struct Picker
{
    Picker()
    {
        widget.resize(301, 200);
        widget.setPointerMover([this](const QPoint& p) { warps.push_back(p); });
    }
    void move(QPoint point)
    {
        QMouseEvent event(QEvent::MouseMove, point, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }
    HSPicker widget;
    std::vector<QPoint> warps;
};

TEST(HSPickerTest, WheelIsCentredAndAsLargeAsTheShorterSide)
{
    Picker p;
    const QImage image = p.widget.grab().toImage();
    EXPECT_EQ(p.widget.wheelCache().first.width(), 200);
    EXPECT_EQ(p.widget.radius(), 100);
    // Column 50 is the wheel's leftmost: hue 3/4 (violet) at the rim.
    const QColor rim = image.pixelColor(50, 100);
    EXPECT_EQ(rim.blue(), 255);
    EXPECT_LT(rim.green(), 5);
    EXPECT_GT(rim.red(), 120);
    EXPECT_EQ(p.widget.heightForWidth(123), 123);
}

TEST(HSPickerTest, TheWheelIsRebuiltOnlyForANewDiameter)
{
    Picker p;
    p.widget.grab();
    const qint64 first = p.widget.wheelCache().first.cacheKey();
    p.widget.setHueSaturation(30, 100);
    p.widget.grab();
    EXPECT_EQ(p.widget.wheelCache().first.cacheKey(), first);
    // Wider, same shorter side: same diameter. An odd side rounds down to the same even one.
    p.widget.resize(340, 201);
    p.widget.grab();
    EXPECT_EQ(p.widget.wheelCache().first.cacheKey(), first);
    p.widget.resize(340, 160);
    p.widget.grab();
    EXPECT_NE(p.widget.wheelCache().first.cacheKey(), first);
    EXPECT_EQ(p.widget.wheelCache().first.width(), 160);
    EXPECT_EQ(p.widget.wheelCache().second.width(), 160);
}

TEST(HSPickerTest, DirectionsGiveHues)
{
    struct Case
    {
        QPoint offset;
        uint hue;
        uint sat;
    };
    const Case cases[] = {
        {{0, 0}, 90, 0},     {{0, -50}, 0, 127},   {{50, 0}, 90, 127},
        {{0, 50}, 180, 127}, {{-50, 0}, 270, 127}, {{0, -100}, 0, 255},
    };
    for (const Case& c : cases) {
        Picker p;
        QSignalSpy progress(&p.widget, &HSPicker::colourSelectInProgress);
        QSignalSpy finished(&p.widget, &HSPicker::colourSelectFinished);
        const QPoint at = QPoint(150, 100) + c.offset;
        QTest::mousePress(&p.widget, Qt::LeftButton, Qt::NoModifier, at);
        ASSERT_EQ(progress.count(), 1) << at.x() << "," << at.y();
        EXPECT_EQ(progress.at(0).at(0).toUInt(), c.hue) << at.x() << "," << at.y();
        EXPECT_EQ(progress.at(0).at(1).toUInt(), c.sat);
        QTest::mouseRelease(&p.widget, Qt::LeftButton, Qt::NoModifier, at);
        ASSERT_EQ(finished.count(), 1);
        EXPECT_EQ(finished.at(0).at(0).toUInt(), c.hue);
    }
}

TEST(HSPickerTest, APressOutsideTheWheelIsIgnored)
{
    Picker p;
    QSignalSpy progress(&p.widget, &HSPicker::colourSelectInProgress);
    QTest::mousePress(&p.widget, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(progress.count(), 0);
    EXPECT_EQ(p.widget.markerHue(), -1.0f);
    EXPECT_TRUE(p.warps.empty());
}

TEST(HSPickerTest, AReleaseFinishesOnlyASelectionInProgress)
{
    // Without a marker: a press outside and its release report nothing at all.
    {
        Picker p;
        QSignalSpy finished(&p.widget, &HSPicker::colourSelectFinished);
        QTest::mousePress(&p.widget, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QTest::mouseRelease(&p.widget, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        EXPECT_EQ(finished.count(), 0);
    }
    // With a marker set from outside (113 degrees is 0.31388... turns, stored as a float just
    // below it): a press outside or a right click leaves it unreported.
    {
        Picker p;
        p.widget.setHueSaturation(113, 200);
        QSignalSpy finished(&p.widget, &HSPicker::colourSelectFinished);
        QTest::mousePress(&p.widget, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QTest::mouseRelease(&p.widget, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QTest::mouseClick(&p.widget, Qt::RightButton, Qt::NoModifier, QPoint(150, 100));
        EXPECT_EQ(finished.count(), 0);
    }
    // A press outside followed by a drag into the wheel is a selection: its release reports.
    {
        Picker p;
        QSignalSpy progress(&p.widget, &HSPicker::colourSelectInProgress);
        QSignalSpy finished(&p.widget, &HSPicker::colourSelectFinished);
        QTest::mousePress(&p.widget, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        p.move(QPoint(150, 50));
        QTest::mouseRelease(&p.widget, Qt::LeftButton, Qt::NoModifier, QPoint(150, 50));
        ASSERT_EQ(progress.count(), 1);
        ASSERT_EQ(finished.count(), 1);
        EXPECT_EQ(finished.at(0).at(0).toUInt(), 0u);
        EXPECT_EQ(finished.at(0).at(1).toUInt(), 127u);
        // The next release without a new selection says nothing.
        QTest::mouseClick(&p.widget, Qt::RightButton, Qt::NoModifier, QPoint(150, 50));
        EXPECT_EQ(finished.count(), 1);
    }
}

TEST(HSPickerTest, WithoutAMarkerThereIsNoSelectionToReport)
{
    HSPicker picker;
    QSignalSpy progress(&picker, &HSPicker::colourSelectInProgress);
    QSignalSpy finished(&picker, &HSPicker::colourSelectFinished);
    picker.emitSelection(false);
    picker.emitSelection(true);
    picker.setHueSaturation(90, 51);
    picker.clearMarker();
    picker.emitSelection(true);
    EXPECT_EQ(progress.count(), 0);
    EXPECT_EQ(finished.count(), 0);
    picker.setHueSaturation(90, 51);
    picker.emitSelection(true);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toUInt(), 90u);
    EXPECT_EQ(finished.at(0).at(1).toUInt(), 51u);
}

TEST(HSPickerTest, DraggingOutsideHoldsTheRimAndWarpsOnce)
{
    Picker p;
    QSignalSpy progress(&p.widget, &HSPicker::colourSelectInProgress);
    QTest::mousePress(&p.widget, Qt::LeftButton, Qt::NoModifier, QPoint(150, 100));
    p.move(QPoint(290, 100));
    ASSERT_EQ(progress.count(), 2);
    EXPECT_EQ(progress.at(1).at(0).toUInt(), 90u);
    EXPECT_EQ(progress.at(1).at(1).toUInt(), 255u);
    EXPECT_FLOAT_EQ(p.widget.markerSaturation(), 1.0f);
    ASSERT_EQ(p.warps.size(), 1u);
    EXPECT_EQ(p.warps[0], p.widget.mapToGlobal(QPoint(250, 100)));
    // The move the warp causes does not move the marker again.
    p.move(QPoint(200, 150));
    EXPECT_EQ(progress.count(), 2);
    EXPECT_FLOAT_EQ(p.widget.markerHue(), 0.25f);
    p.move(QPoint(150, 150));
    EXPECT_EQ(progress.count(), 3);
    EXPECT_EQ(progress.at(2).at(0).toUInt(), 180u);
    // Diagonal: (dx, dy) = (100, 100), l = 141, pulled to (70, 70).
    p.move(QPoint(250, 200));
    ASSERT_EQ(p.warps.size(), 2u);
    EXPECT_EQ(p.warps[1], p.widget.mapToGlobal(QPoint(220, 170)));
}

TEST(HSPickerTest, SetHueSaturationClamps)
{
    HSPicker picker;
    picker.setHueSaturation(400, 300);
    EXPECT_FLOAT_EQ(picker.markerHue(), 1.0f);
    EXPECT_FLOAT_EQ(picker.markerSaturation(), 1.0f);
    picker.setHueSaturation(180, -1);
    EXPECT_FLOAT_EQ(picker.markerHue(), 0.5f);
    EXPECT_FLOAT_EQ(picker.markerSaturation(), 1.0f);
    picker.clearMarker();
    EXPECT_EQ(picker.markerHue(), -1.0f);
}

TEST(HSPickerTest, DisabledWheelIsGreyAndStillMarked)
{
    Picker p;
    p.widget.setHueSaturation(0, 0);
    p.widget.setEnabled(false);
    const QImage image = p.widget.grab().toImage();
    const QColor top = image.pixelColor(150, 0);
    EXPECT_EQ(top.red(), top.green());
    EXPECT_EQ(top.green(), top.blue());
    // Hue 0 at saturation 99/100: (255, 3, 3), grey (11 * 255 + 16 * 3 + 5 * 3) / 32 = 89.
    EXPECT_NEAR(top.red(), 89, 1);
    // The marker circle's left edge: 150 - 9 / 2 = 146.
    EXPECT_EQ(image.pixelColor(146, 100), QColor(Qt::black));
}

TEST(HSPickerTest, OverlaysDrawAndLeaveWhenDestroyed)
{
    Picker p;
    auto overlay = std::make_unique<MultipleHSOverlay>();
    p.widget.addOverlay(overlay.get());
    overlay->setColours({RGBData::fromRgb(0, 255, 255)});
    QImage image = p.widget.grab().toImage();
    // Cyan: hue 180, full saturation, at (150, 200) clipped; its circle's top edge at y 196.
    EXPECT_EQ(image.pixelColor(150, 196), QColor(Qt::black));
    overlay.reset();
    EXPECT_TRUE(p.widget.overlays().empty());
    image = p.widget.grab().toImage();
    EXPECT_NE(image.pixelColor(150, 196), QColor(Qt::black));

    MultipleHSOverlay kept;
    p.widget.addOverlay(&kept);
    p.widget.removeOverlay(&kept);
    EXPECT_TRUE(p.widget.overlays().empty());
    QSignalSpy changed(&kept, &HSPickerOverlay::changed);
    kept.clear();
    EXPECT_EQ(changed.count(), 0);
}

TEST(HSPickerTest, ColoursWithoutAHueAreMarkedAtTheCentre)
{
    struct Case
    {
        RGBData colour;
        QPoint edge; // the top of the circle: 4 pixels above its centre
    };
    const Case cases[] = {
        {RGBData(), {150, 96}},
        {RGBData::fromRgb(90, 90, 90), {150, 96}},
        {RGBData(0, 255, 0, 255, 128, 0x07), {150, 96}},
        // Green without a temperature still has its QColor: hue 120, full saturation, at
        // (150 + 100 sin 120, 100 - 100 cos 120) = (236, 150).
        {RGBData(0, 255, 0, 255, 128, 0x0F), {236, 146}},
    };
    for (const Case& c : cases) {
        Picker p;
        MultipleHSOverlay overlay;
        p.widget.addOverlay(&overlay);
        overlay.setColours({c.colour});
        const QImage image = p.widget.grab().toImage();
        EXPECT_EQ(image.pixelColor(c.edge), QColor(Qt::black)) << int(c.colour.mask);
        p.widget.removeOverlay(&overlay);
    }
}

TEST(HSPickerTest, AnOverlayAddedTwiceLeavesWithOneRemoval)
{
    Picker p;
    auto overlay = std::make_unique<MultipleHSOverlay>();
    p.widget.addOverlay(overlay.get());
    p.widget.addOverlay(overlay.get());
    p.widget.removeOverlay(overlay.get());
    EXPECT_TRUE(p.widget.overlays().empty());
    overlay.reset();
    // Painting afterwards never reaches the destroyed overlay.
    const QImage image = p.widget.grab().toImage();
    EXPECT_FALSE(image.isNull());
}

TEST(HSPickerTest, PixelHuesMatchPythonAtan2)
{
    const QString python = systemPython();
    if (python.isEmpty())
        GTEST_SKIP() << "python3 not installed";
    const int d = 60;
    const auto images = HSPicker::wheelImages(d);
    QByteArray input;
    for (int y = 0; y < d; ++y) {
        for (int x = 0; x < d; ++x) {
            const QColor c = images.first.pixelColor(x, y);
            if (c.alpha() == 0)
                continue;
            input += QByteArray::number(x) + ' ' + QByteArray::number(y) + ' ' +
                     QByteArray::number(c.hsvHueF(), 'g', 9) + ' ' +
                     QByteArray::number(c.hsvSaturationF(), 'g', 9) + '\n';
        }
    }
    // Offsets count whole pixels from the centre line between pixels r - 1 and r; the angle is
    // clockwise from straight up.
    const char* script = R"(
import math, sys
r = int(sys.argv[1])
worst_h = worst_s = 0.0
count = 0
for line in sys.stdin:
    x, y, h, s = line.split()
    x, y, h, s = int(x), int(y), float(h), float(s)
    dx = x - r if x >= r else -(r - 1 - x)
    up = r - 1 - y if y < r else -(y - r)
    sat = math.hypot(dx, up) / r
    worst_s = max(worst_s, abs(sat - s))
    if sat > 0.3:
        theta = math.atan2(dx, up) % (2 * math.pi)
        want = theta / (2 * math.pi)
        diff = abs(want - h) % 1.0
        worst_h = max(worst_h, min(diff, 1.0 - diff))
    count += 1
print(count, worst_h, worst_s)
)";
    QProcess process;
    process.start(python,
                  {QStringLiteral("-c"), QString::fromUtf8(script), QString::number(d / 2)});
    ASSERT_TRUE(process.waitForStarted());
    process.write(input);
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(30000));
    const QList<QByteArray> out = process.readAllStandardOutput().trimmed().split(' ');
    ASSERT_EQ(out.size(), 3) << process.readAllStandardError().toStdString();
    // Every pixel inside the circle (i^2 + j^2 <= r^2 over whole-pixel offsets) is painted.
    EXPECT_GT(out[0].toInt(), int(M_PI * 29 * 29));
    EXPECT_LT(out[1].toDouble(), 0.004);
    EXPECT_LT(out[2].toDouble(), 0.01);
}

} // namespace hs_picker_test

namespace hs_picker_x11_test {

// On a real X server (run under Xvfb by ctest) the wheel moves the system pointer itself;
// xdotool reads where it went.
TEST(HSPickerX11Test, DraggingOutsideWarpsTheRealPointer)
{
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (QGuiApplication::platformName() != QLatin1String("xcb") || xdotool.isEmpty())
        GTEST_SKIP() << "needs an X server and xdotool";
    HSPicker picker;
    picker.setGeometry(100, 100, 301, 200);
    picker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    QTest::mousePress(&picker, Qt::LeftButton, Qt::NoModifier, QPoint(150, 100));
    QMouseEvent move(QEvent::MouseMove, QPointF(290, 100), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&picker, &move);
    const QPoint expected = picker.mapToGlobal(QPoint(250, 100));
    QProcess process;
    process.start(xdotool, {QStringLiteral("getmouselocation"), QStringLiteral("--shell")});
    ASSERT_TRUE(process.waitForFinished(10000));
    int x = -1, y = -1;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        if (line.startsWith("X="))
            x = line.mid(2).toInt();
        if (line.startsWith("Y="))
            y = line.mid(2).toInt();
    }
    EXPECT_EQ(QPoint(x, y), expected);
    QTest::mouseRelease(&picker, Qt::LeftButton, Qt::NoModifier, QPoint(250, 100));
}

} // namespace hs_picker_x11_test
