// The off-screen device view: its physical size, orientation, loading and input. The frame
// tests need OpenGL and are skipped without it; CTest runs them again under Xvfb with Mesa.
#include "widgets/stations/device_simulation_view.h"
#include "widgets/stations/framebuffer_downscaler.h"
#include "widgets/stations/offscreen_device_window_driver.h"
#include "widgets/stations/physical_view_size.h"

#include "zelkor_core/debug_print.h"

#include <QCoreApplication>
#include <QFile>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

// Sets the view's shown size as if it had been sized for another monitor, and reads whether a
// new size waits for the window to fit.
struct DeviceSimulationViewProbe
{
    static void shownAt(DeviceSimulationView& view, const QSize& size)
    {
        view.m_fixedSize = size;
        view.setFixedSize(size);
    }
    static std::optional<QSize> pendingSize(const DeviceSimulationView& view)
    {
        return view.m_pendingSize;
    }
};

namespace {

QStringList& viewLog()
{
    static QStringList log;
    return log;
}

void recordViewLog(const char* text)
{
    viewLog() << QString::fromUtf8(text);
}

const DeviceScreenProperties fiveInch{5.0, QSize(1280, 720), 1.0};

TEST(DeviceSimulationViewSize, ShownAtThePhysicalSize)
{
    EXPECT_EQ(physicalViewSize(QSize(1280, 720), 5.0, 100), QSize(436, 245));
    EXPECT_EQ(physicalViewSize(QSize(720, 1280), 5.0, 100), QSize(245, 436));
    EXPECT_EQ(physicalViewSize(QSize(0, 720), 5.0, 100), QSize(0, 0));
}

struct FitCase
{
    QSize size;
    QSize room;
    QSize fitted;
};

TEST(DeviceSimulationViewSize, ASizeLargerThanTheRoomIsScaledDownKeepingItsAspect)
{
    const FitCase cases[] = {
        {QSize(436, 245), QSize(800, 600), QSize(436, 245)},  // fits: unchanged
        {QSize(800, 600), QSize(800, 600), QSize(800, 600)},  // exactly the room
        {QSize(1600, 900), QSize(800, 600), QSize(800, 450)}, // too wide
        {QSize(600, 1200), QSize(800, 600), QSize(300, 600)}, // too tall
        {QSize(1001, 1001), QSize(500, 700), QSize(500, 500)},
        {QSize(436, 245), QSize(0, 600), QSize(436, 245)}, // no room to fit into
    };
    for (const FitCase& c : cases) {
        const QSize fitted = fittedViewSize(c.size, c.room);
        EXPECT_EQ(fitted, c.fitted) << c.size.width() << "x" << c.size.height();
        EXPECT_LE(fitted.width(), std::max(c.size.width(), c.room.width()));
    }
}

// A device larger than the monitor is shown as large as the monitor's available area allows
// once the window's own room around the view is kept free, in the device's aspect.
TEST(DeviceSimulationView, ADeviceLargerThanTheMonitorIsScaledDownToFit)
{
    DeviceSimulationView view;
    view.setSurroundings(QSize(20, 60));
    view.setDevice(fiveInch, Touch::Orientation::Landscape);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QScreen* screen = view.windowHandle()->screen();
    const QSize room = screen->availableGeometry().size() - QSize(20, 60);
    // Forty inches: larger than any monitor the tests run on.
    view.setDevice({40.0, QSize(1600, 900), 1.0}, Touch::Orientation::Landscape);
    const QSize physical = physicalViewSize(QSize(1600, 900), 40.0, screen->physicalDotsPerInch());
    ASSERT_TRUE(physical.width() > room.width() || physical.height() > room.height());
    EXPECT_EQ(view.size(), fittedViewSize(physical, room));
    EXPECT_LE(view.width(), room.width());
    EXPECT_LE(view.height(), room.height());
    EXPECT_NEAR(double(view.width()) / view.height(), 16.0 / 9.0, 0.01);
    // A device that fits keeps its physical size.
    view.setDevice(fiveInch, Touch::Orientation::Landscape);
    EXPECT_EQ(view.size(), physicalViewSize(QSize(1280, 720), 5.0, screen->physicalDotsPerInch()));
}

TEST(DeviceSimulationView, OrientationTurnsTheRenderAndShownSizes)
{
    DeviceSimulationView view;
    view.setDevice(fiveInch, Touch::Orientation::Landscape);
    EXPECT_EQ(view.driver()->renderSize(), QSize(1280, 720));
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const double dpi = view.windowHandle()->screen()->physicalDotsPerInch();
    EXPECT_EQ(view.size(), physicalViewSize(QSize(1280, 720), 5.0, dpi));

    view.setOrientation(Touch::Orientation::Portrait);
    EXPECT_EQ(view.driver()->renderSize(), QSize(720, 1280));
    EXPECT_EQ(view.size(), physicalViewSize(QSize(720, 1280), 5.0, dpi));
    view.setOrientation(Touch::Orientation::Unspecified);
    EXPECT_EQ(view.driver()->renderSize(), QSize(720, 1280));
    view.setOrientation(Touch::Orientation::Landscape);
    EXPECT_EQ(view.driver()->renderSize(), QSize(1280, 720));
}

// Arriving on a monitor of another resolution: the view keeps its size until its window, grown
// to the new size, fits on that monitor, or until the user lets go of the window, which then
// moves back inside the monitor.
class DeviceSimulationViewMonitorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view.setDevice(fiveInch, Touch::Orientation::Landscape);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        top = view.windowHandle();
        screen = top->screen()->geometry();
        target = physicalViewSize(QSize(1280, 720), 5.0, top->screen()->physicalDotsPerInch());
        ASSERT_LT(target.width() + 100, screen.width());
        ASSERT_LT(target.height() + 100, screen.height());
        moveTo(screen.topLeft() + QPoint(20, 20));
        // As sized on a denser monitor, then moved onto this one.
        DeviceSimulationViewProbe::shownAt(view, target * 0.5);
        emit top->screenChanged(top->screen());
    }

    // Window-system geometry changes arrive as queued events.
    void moveTo(const QPoint& position)
    {
        top->setPosition(position);
        QCoreApplication::processEvents();
    }

    void release()
    {
        QEvent released(QEvent::NonClientAreaMouseButtonRelease);
        QCoreApplication::sendEvent(top, &released);
    }

    DeviceSimulationView view;
    QWindow* top = nullptr;
    QRect screen;
    QSize target;
};

TEST_F(DeviceSimulationViewMonitorTest, TheNewSizeWaitsUntilTheGrownWindowFits)
{
    EXPECT_EQ(DeviceSimulationViewProbe::pendingSize(view), target);
    EXPECT_EQ(view.size(), target * 0.5);

    // Partly off the monitor once grown: still the old size.
    moveTo(QPoint(screen.right() - target.width() / 2, screen.top() + 20));
    EXPECT_EQ(view.size(), target * 0.5);
    moveTo(screen.topLeft() + QPoint(30, 30));
    EXPECT_EQ(view.size(), target);
    EXPECT_FALSE(DeviceSimulationViewProbe::pendingSize(view));
}

TEST_F(DeviceSimulationViewMonitorTest, LettingGoPullsTheGrownWindowBackInside)
{
    const QPoint corner(screen.right() - target.width() / 2, screen.bottom() - target.height() / 2);
    moveTo(corner);
    ASSERT_EQ(view.size(), target * 0.5);
    release();
    EXPECT_EQ(view.size(), target);
    EXPECT_FALSE(DeviceSimulationViewProbe::pendingSize(view));
    QCoreApplication::processEvents();
    EXPECT_TRUE(screen.contains(top->frameGeometry()));
    EXPECT_LT(top->position().x(), corner.x());
    EXPECT_LT(top->position().y(), corner.y());
}

TEST_F(DeviceSimulationViewMonitorTest, ReturningToTheOldResolutionDropsTheNewSize)
{
    DeviceSimulationViewProbe::shownAt(view, target);
    emit top->screenChanged(top->screen());
    EXPECT_FALSE(DeviceSimulationViewProbe::pendingSize(view));
    release();
    EXPECT_EQ(view.size(), target);
}

TEST_F(DeviceSimulationViewMonitorTest, AHiddenViewKeepsItsSize)
{
    ASSERT_TRUE(DeviceSimulationViewProbe::pendingSize(view));
    release();
    view.hide();
    DeviceSimulationViewProbe::shownAt(view, target * 0.5);
    emit top->screenChanged(top->screen());
    EXPECT_EQ(view.size(), target * 0.5);
    EXPECT_FALSE(DeviceSimulationViewProbe::pendingSize(view));
}

TEST(DeviceSimulationView, StatusFollowsTheSource)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto write = [&dir](const char* name, const char* text) {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(text);
        return QUrl::fromLocalFile(file.fileName());
    };
    DeviceSimulationView view;
    EXPECT_EQ(view.status(), DeviceSimulationView::Null);
    QSignalSpy statuses(&view, &DeviceSimulationView::statusChanged);

    view.setSource(write("item.qml", "import QtQuick 2.12\nRectangle { color: \"red\" }\n"));
    EXPECT_EQ(view.status(), DeviceSimulationView::Ready);
    ASSERT_NE(view.rootItem(), nullptr);
    view.setSource(write("object.qml", "import QtQml 2.12\nQtObject {}\n"));
    EXPECT_EQ(view.status(), DeviceSimulationView::Error);
    EXPECT_EQ(view.rootItem(), nullptr);
    view.setSource(write("broken.qml", "import QtQuick 2.12\nItem { width: }\n"));
    EXPECT_EQ(view.status(), DeviceSimulationView::Error);
    EXPECT_EQ(statuses.count(), 3);
    view.setSource(QUrl());
    EXPECT_EQ(view.status(), DeviceSimulationView::Null);
}

TEST(OffscreenDeviceWindowDriver, RenderingWithoutAContextOnlySaysSo)
{
    DeviceSimulationView view;
    const DebugPrintWriter previous = setDebugPrintWriter(&recordViewLog);
    viewLog().clear();
    view.driver()->render();
    setDebugPrintWriter(previous);
    EXPECT_EQ(
        viewLog(),
        QStringList("OffscreenDeviceWindowDriver: Attempting to render scene with no context"));
}

// A shown view with a scene whose mouse area records where it was pressed.
struct RenderedView
{
    RenderedView()
    {
        QFile file(dir.filePath("scene.qml"));
        file.open(QIODevice::WriteOnly);
        file.write(
            "import QtQuick 2.12\n"
            "Rectangle { color: \"red\"; property real pressX: -1; property real pressY: -1\n"
            "  MouseArea { anchors.fill: parent\n"
            "    onPressed: { parent.pressX = mouse.x; parent.pressY = mouse.y } } }\n");
        file.close();
        view.setSource(QUrl::fromLocalFile(file.fileName()));
        view.setDevice(fiveInch, Touch::Orientation::Landscape);
        view.show();
        exposed = QTest::qWaitForWindowExposed(&view);
        view.resize(view.size());
    }
    bool hasContext() const { return view.driver()->window()->openglContext() != nullptr; }

    QTemporaryDir dir;
    DeviceSimulationView view;
    bool exposed = false;
};

TEST(DeviceSimulationView, FramesShowTheSceneAndClicksReachIt)
{
    RenderedView f;
    ASSERT_TRUE(f.exposed);
    if (!f.hasContext())
        GTEST_SKIP() << "no OpenGL on this platform";
    OffscreenDeviceWindowDriver& driver = *f.view.driver();
    ASSERT_NE(driver.framebuffer(), nullptr);
    EXPECT_EQ(driver.framebuffer()->size(), QSize(1280, 720));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.view.frame().isNull(); }));
    EXPECT_EQ(f.view.frame().size(), f.view.size());
    EXPECT_EQ(QColor(f.view.frame().pixel(f.view.width() / 2, f.view.height() / 2)),
              QColor(Qt::red));

    // The middle of the widget is the middle of the scene, whatever the widget's size.
    QTest::mouseClick(&f.view, Qt::LeftButton, Qt::NoModifier,
                      QPoint(f.view.width() / 2, f.view.height() / 2));
    QQuickItem* root = f.view.rootItem();
    EXPECT_NEAR(root->property("pressX").toDouble(), 640, 4);
    EXPECT_NEAR(root->property("pressY").toDouble(), 360, 4);
}

// A framebuffer holds no picture until the scene is rendered into it: the view shows nothing
// rather than its undefined contents, after the first context and after a new render size.
TEST(DeviceSimulationView, NoFrameIsShownBeforeARenderIntoTheFramebuffer)
{
    DeviceSimulationView view;
    view.setDevice(fiveInch, Touch::Orientation::Landscape);
    view.show();
    OffscreenDeviceWindowDriver& driver = *view.driver();
    if (!driver.window()->openglContext())
        GTEST_SKIP() << "no OpenGL on this platform";
    ASSERT_NE(driver.framebuffer(), nullptr);
    EXPECT_FALSE(driver.hasFrame());
    EXPECT_TRUE(driver.grabFramebuffer().isNull());
    EXPECT_TRUE(view.frame().isNull());

    driver.render();
    EXPECT_TRUE(driver.hasFrame());
    EXPECT_FALSE(view.frame().isNull());

    driver.setRenderSize(QSize(640, 360));
    EXPECT_FALSE(driver.hasFrame());
    EXPECT_TRUE(driver.grabFramebuffer(QSize(320, 180)).isNull());
    driver.render();
    EXPECT_EQ(driver.grabFramebuffer(QSize(320, 180)).size(), QSize(320, 180));
}

TEST(DeviceSimulationView, ChangesWithinFiveMillisecondsMakeOneFrame)
{
    RenderedView f;
    ASSERT_TRUE(f.exposed);
    if (!f.hasContext())
        GTEST_SKIP() << "no OpenGL on this platform";
    QTest::qWait(50);
    QSignalSpy frames(f.view.driver(), &OffscreenDeviceWindowDriver::frameReady);
    QQuickItem* root = f.view.rootItem();
    for (const char* colour : {"blue", "green", "yellow"})
        root->setProperty("color", QColor(colour));
    QTest::qWait(100);
    EXPECT_EQ(frames.count(), 1);
    EXPECT_EQ(QColor(f.view.frame().pixel(5, 5)), QColor("yellow"));

    // The framebuffer is made again only for a new pixel size.
    QOpenGLFramebufferObject* before = f.view.driver()->framebuffer();
    f.view.driver()->setDevicePixelRatio(1.0);
    EXPECT_EQ(f.view.driver()->framebuffer(), before);
    f.view.setOrientation(Touch::Orientation::Portrait);
    ASSERT_NE(f.view.driver()->framebuffer(), nullptr);
    EXPECT_EQ(f.view.driver()->framebuffer()->size(), QSize(720, 1280));
    EXPECT_EQ(root->width(), 720);
    EXPECT_EQ(root->height(), 1280);
}

// Patterns finer than the target's pixels, in colour and not symmetric top to bottom.
QImage finePattern(int kind)
{
    QImage image(1280, 720, QImage::Format_ARGB32_Premultiplied);
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            QRgb rgb = 0;
            switch (kind) {
            case 0: // one-pixel checkerboard
                rgb = (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
                break;
            case 1: // stripes of two and three pixels over a gradient down the picture
                rgb = qRgb(x % 2 ? 250 : 10, (y / 3) % 2 ? 200 : 30, 255 * y / 719);
                break;
            case 2: // noise
                rgb = qRgb(int(random.bounded(256)), int(random.bounded(256)),
                           int(random.bounded(256)));
                break;
            default: // thin diagonals and a half-transparent band
                rgb = (x + 2 * y) % 5 == 0 ? qRgb(255, 40, 0) : qRgb(0, 60, 120);
                if (y > 600)
                    rgb = qPremultiply(qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), 128));
                break;
            }
            image.setPixel(x, y, rgb);
        }
    return image;
}

// The largest and the mean difference of any channel between two pictures of one size.
std::pair<int, double> difference(const QImage& a, const QImage& b)
{
    int largest = 0;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q),
                          qAlpha(p) - qAlpha(q)}) {
                largest = std::max(largest, std::abs(d));
                sum += std::abs(d);
            }
        }
    return {largest, sum / (4.0 * a.width() * a.height())};
}

TEST(DeviceSimulationView, FramesScaledOnTheGpuMatchTheSmoothScale)
{
    QOpenGLContext context;
    QOffscreenSurface surface;
    if (!context.create())
        GTEST_SKIP() << "no OpenGL on this platform";
    surface.setFormat(context.format());
    surface.create();
    ASSERT_TRUE(context.makeCurrent(&surface));
    {
        QOpenGLFramebufferObject source(1280, 720);
        FramebufferDownscaler downscaler;
        for (int kind = 0; kind < 4; ++kind) {
            SCOPED_TRACE(kind);
            const QImage pattern = finePattern(kind);
            // Rows go bottom up in the framebuffer.
            const QImage rows =
                pattern.convertToFormat(QImage::Format_RGBA8888_Premultiplied).mirrored();
            context.functions()->glBindTexture(GL_TEXTURE_2D, source.texture());
            context.functions()->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1280, 720, GL_RGBA,
                                                 GL_UNSIGNED_BYTE, rows.constBits());
            ASSERT_EQ(source.toImage(), pattern);
            // Down in both axes, in one, and up, which QImage filters bilinearly with a
            // coarser weighting of its own.
            const struct
            {
                QSize size;
                int largest;
                double mean;
            } cases[] = {{QSize(436, 245), 4, 0.75},  {QSize(245, 436), 4, 0.75},
                         {QSize(1000, 700), 4, 0.75}, {QSize(1280, 360), 4, 0.75},
                         {QSize(1600, 500), 12, 1.5}, {QSize(1600, 900), 16, 2.0}};
            for (const auto& c : cases) {
                SCOPED_TRACE(
                    QString("%1 x %2").arg(c.size.width()).arg(c.size.height()).toStdString());
                const QImage scaled = downscaler.scaled(source, c.size);
                ASSERT_EQ(scaled.size(), c.size);
                const auto [largest, mean] =
                    difference(scaled, pattern.scaled(c.size, Qt::IgnoreAspectRatio,
                                                      Qt::SmoothTransformation));
                EXPECT_LE(largest, c.largest);
                EXPECT_LE(mean, c.mean);
            }
        }
    }
    context.doneCurrent();
}

} // namespace
