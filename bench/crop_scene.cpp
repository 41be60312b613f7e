// One step of a crop-edge drag over an 8000 x 6000 image in a 1280 x 800 view of the canvas
// helper's edit scene (the move handled, then the view painted), against drawing the same image
// into the same view size with QPainter::drawImage and the veil's four rectangles with a texture
// brush. Goal: the drag step at most 1.5 times the plain drawing.
#include "plan/background_element_property_model.h"
#include "plan/edit_background_element_scene.h"

#include "zelkor_widgets/plan_transform_controller.h"
#include "zelkor_widgets/plan_view.h"

#include <QApplication>
#include <QBrush>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QSize imageSize(8000, 6000);
const QSize viewSize(1280, 800);
// The crop before the drag: 400 image pixels in from the sides, 300 from top and bottom.
const QRect startCrop(400, 300, 7200, 5400);

// The floor plan: a flat picture with a few walls, saved once for both benchmarks.
class CropImage
{
public:
    CropImage()
    {
        image = QImage(imageSize, QImage::Format_RGB32);
        image.fill(QColor(236, 236, 230));
        QPainter painter(&image);
        painter.setPen(QPen(Qt::darkGray, 24));
        for (int x = 400; x < imageSize.width(); x += 1600)
            painter.drawLine(x, 0, x, imageSize.height());
        for (int y = 300; y < imageSize.height(); y += 1200)
            painter.drawLine(0, y, imageSize.width(), y);
        painter.end();
        path = m_folder.filePath(QStringLiteral("floor.png"));
        image.save(path);
    }

    QImage image;
    QString path;

private:
    QTemporaryDir m_folder;
};

const CropImage& cropImage()
{
    static const CropImage image;
    return image;
}

void sendMove(QWidget* port, const QPoint& point, Qt::MouseButtons buttons)
{
    QMouseEvent move(QEvent::MouseMove, point, port->mapToGlobal(point), Qt::NoButton, buttons,
                     Qt::NoModifier);
    QApplication::sendEvent(port, &move);
}

void BM_CropEdgeDragStep(benchmark::State& state)
{
    BackgroundElementPropertyModel model(nullptr);
    EditBackgroundElementScene scene(&model);
    // The scene follows the model's changes, as the helper's image page makes them.
    model.setImagePath(cropImage().path);
    model.setValue(BackgroundElementPropertyModel::ClipRect, startCrop);
    scene.setMode(EditBackgroundElementScene::CropMode);
    // The zoom of the helper's crop page: 1 to 800 %.
    PlanTransformController controller;
    controller.setZoomRange(1, 800);
    PlanView view;
    view.setTransformController(&controller);
    view.setScene(&scene);
    view.resize(viewSize);
    view.show();
    QApplication::processEvents();
    view.zoomToRect(QRectF(QPointF(0, 0), QSizeF(imageSize)));
    QApplication::processEvents();
    QWidget* port = view.viewport();

    // Hover the right edge, press on it, then drag between two places.
    const QPoint edge = view.mapFromScene(
        QPointF(startCrop.x() + startCrop.width(), startCrop.y() + startCrop.height() / 2));
    sendMove(port, edge, Qt::NoButton);
    if (scene.hoveredEdges() != EditBackgroundElementScene::RightEdge) {
        state.SkipWithError("the right edge is not under the mouse");
        return;
    }
    QMouseEvent press(QEvent::MouseButtonPress, edge, port->mapToGlobal(edge), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(port, &press);
    const QPoint places[] = {edge - QPoint(200, 0), edge - QPoint(220, 0)};
    QImage target(port->size(), QImage::Format_ARGB32_Premultiplied);
    std::size_t step = 0;
    for (auto _ : state) {
        sendMove(port, places[step++ % 2], Qt::LeftButton);
        port->render(&target);
        benchmark::DoNotOptimize(target.bits());
    }
    // The drag moved the crop's right edge and nothing else.
    const QRect dragged = model.value(BackgroundElementPropertyModel::ClipRect).toRect();
    if (dragged.left() != startCrop.left() || dragged.width() >= startCrop.width())
        state.SkipWithError("the drag did not move the right edge");
    QMouseEvent release(QEvent::MouseButtonRelease, places[0], port->mapToGlobal(places[0]),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(port, &release);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CropEdgeDragStep)->Unit(benchmark::kMillisecond);

void BM_PlainImageAndVeil(benchmark::State& state)
{
    const QImage& image = cropImage().image;
    // The image fitted into the view, as the scene's view shows it, with the crop's right edge
    // dragged 200 px in.
    const double scale = std::min(double(viewSize.width()) / imageSize.width(),
                                  double(viewSize.height()) / imageSize.height());
    const QRectF shown(0, 0, imageSize.width() * scale, imageSize.height() * scale);
    const QRectF crop =
        QRectF(QRectF(startCrop).topLeft() * scale, QRectF(startCrop).size() * scale)
            .adjusted(0, 0, -200, 0);
    QPixmap tile(16, 16);
    tile.fill(QColor(0, 0, 0, 64));
    const QBrush veil(tile);
    QImage target(viewSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&target);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(shown, image);
        painter.fillRect(QRectF(shown.left(), shown.top(), crop.left(), shown.height()), veil);
        painter.fillRect(
            QRectF(crop.right(), shown.top(), shown.right() - crop.right(), shown.height()), veil);
        painter.fillRect(QRectF(crop.left(), shown.top(), crop.width(), crop.top()), veil);
        painter.fillRect(
            QRectF(crop.left(), crop.bottom(), crop.width(), shown.bottom() - crop.bottom()), veil);
        painter.end();
        benchmark::DoNotOptimize(target.bits());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainImageAndVeil)->Unit(benchmark::kMillisecond);

} // namespace
