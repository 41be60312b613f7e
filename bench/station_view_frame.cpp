// One frame of the simulated station view at 1280 x 720 as the view makes it when it paints a new
// one (render, then the view's frame: scaled to the view and read back), beside a bare
// QQuickRenderControl render of an empty scene and toImage at the same size. Goal: the view's frame
// within 1.5 times the bare one. Needs OpenGL: run it under Xvfb with QT_QPA_PLATFORM=xcb (Mesa);
// without a context both skip. Pinned to one core, llvmpipe draws on the calling thread and the
// CPU time is the frame's whole work; otherwise it draws on threads of its own and the CPU time
// is the calling thread's.
#include "widgets/stations/device_simulation_view.h"
#include "widgets/stations/offscreen_device_window_driver.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickRenderControl>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QSize frameSize(1280, 720);

void BM_StationViewFrame(benchmark::State& state)
{
    QTemporaryDir dir;
    QFile scene(dir.filePath("scene.qml"));
    scene.open(QIODevice::WriteOnly);
    scene.write("import QtQuick 2.12\nRectangle { color: \"#20242a\"\n"
                "  Repeater { model: 24; Rectangle { x: 40 * index; y: 20 * index; width: 120;"
                " height: 44; radius: 6; color: \"#3d8fe0\" } } }\n");
    scene.close();
    DeviceSimulationView view;
    view.setSource(QUrl::fromLocalFile(scene.fileName()));
    view.setDevice({5.0, frameSize, 1.0}, Touch::Orientation::Landscape);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view) || !view.driver()->window()->openglContext()) {
        state.SkipWithError("no OpenGL here");
        return;
    }
    OffscreenDeviceWindowDriver& driver = *view.driver();
    state.counters["shown_width"] = view.width();
    state.counters["shown_height"] = view.height();
    for (auto _ : state) {
        driver.render();
        const QImage& frame = view.frame();
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_StationViewFrame)->Unit(benchmark::kMicrosecond);

void BM_BareRenderControlFrame(benchmark::State& state)
{
    // The context and its surface outlive the window and the render control, whose scene
    // graph is torn down in that context.
    QOpenGLContext context;
    QOffscreenSurface surface;
    QQuickRenderControl control;
    QQuickWindow window(&control);
    window.resize(frameSize);
    context.setFormat(window.requestedFormat());
    if (!context.create()) {
        state.SkipWithError("no OpenGL here");
        return;
    }
    surface.setFormat(context.format());
    surface.create();
    context.makeCurrent(&surface);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick 2.12\nItem {}\n", QUrl(QStringLiteral("file:///empty.qml")));
    std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.create()));
    item->setParentItem(window.contentItem());
    item->setSize(frameSize);
    control.initialize(&context);
    QOpenGLFramebufferObject framebuffer(frameSize, QOpenGLFramebufferObject::CombinedDepthStencil);
    window.setRenderTarget(&framebuffer);
    for (auto _ : state) {
        control.polishItems();
        control.sync();
        control.render();
        window.resetOpenGLState();
        context.functions()->glFlush();
        const QImage frame = framebuffer.toImage();
        benchmark::DoNotOptimize(frame.constBits());
    }
    item.reset();
}
BENCHMARK(BM_BareRenderControlFrame)->Unit(benchmark::kMicrosecond);

} // namespace
