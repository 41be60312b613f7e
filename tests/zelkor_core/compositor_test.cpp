#include "zelkor_core/image_file_picture.h"
#include "zelkor_core/image_layer.h"
#include "zelkor_core/layer_compositor.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Records every paint call with the painter state the compositor set up.
class RecordingLayer : public CompositableLayer
{
public:
    struct Call
    {
        QRectF clip;
        double opacity;
        QPainter::CompositionMode mode;
    };
    void paint(QPainter* painter) override
    {
        calls.push_back(
            {painter->clipBoundingRect(), painter->opacity(), painter->compositionMode()});
    }
    std::vector<Call> calls;
};

QRectF lastRect(const QSignalSpy& spy)
{
    return spy.last().at(0).toRectF();
}

TEST(CompositableLayer, FuzzySetters)
{
    RecordingLayer layer;
    QSignalSpy spy(&layer, &CompositableLayer::invalidated);
    layer.setRect(QRectF(10, 20, 30, 40));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(lastRect(spy), QRectF(10, 20, 30, 40));

    layer.setRect(QRectF(10 * (1 + 1e-13), 20, 30, 40 * (1 + 1e-13)));
    EXPECT_EQ(spy.count(), 1); // equal under the fuzzy rule

    layer.setRect(QRectF(0, 0, 1, 1));
    EXPECT_EQ(lastRect(spy), QRectF(0, 0, 40, 60)); // old | new
    layer.setRect(QRectF(1e-20, 0, 1, 1));
    EXPECT_EQ(spy.count(), 3); // 0 equals only 0

    RecordingLayer positioned;
    QSignalSpy posSpy(&positioned, &CompositableLayer::invalidated);
    positioned.setPos(QPointF(1e-13, 0));
    EXPECT_EQ(posSpy.count(), 0); // point rule: within 1e-12 of 0
    positioned.setSize(QSizeF(5, 5));
    positioned.setSize(QSizeF(5 * (1 + 1e-13), 5));
    EXPECT_EQ(posSpy.count(), 1);
    positioned.setPos(QPointF(10, 0));
    EXPECT_EQ(lastRect(posSpy), QRectF(0, 0, 15, 5));
    EXPECT_EQ(positioned.rect(), QRectF(10, 0, 5, 5));
}

TEST(CompositableLayer, OpacityClamped)
{
    struct Case
    {
        double input, stored;
    };
    const Case cases[] = {{1.5, 1.0},
                          {-2, 0.0},
                          {std::numeric_limits<double>::quiet_NaN(), 0.0},
                          {0.25, 0.25},
                          {0.0, 0.0}};
    for (const auto& c : cases) {
        RecordingLayer layer;
        layer.setOpacity(0.5);
        layer.setOpacity(c.input);
        EXPECT_EQ(layer.opacity(), c.stored) << c.input;
    }
    RecordingLayer layer;
    QSignalSpy spy(&layer, &CompositableLayer::invalidated);
    layer.setOpacity(1.5); // clamps to the current 1.0
    EXPECT_EQ(spy.count(), 0);
    layer.setOpacity(0.5);
    EXPECT_EQ(spy.count(), 1);
}

TEST(CompositableLayer, VisibilityAndModeSignals)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("plan.png");
    QImage(40, 20, QImage::Format_ARGB32).save(file);
    ImageLayer layer;
    layer.setImage(file, QRect());
    layer.setRect(QRectF(0, 0, 100, 100));
    layer.setScaleMode(ImageLayer::FitInside);
    QSignalSpy spy(&layer, &CompositableLayer::invalidated);
    layer.setVisible(true);
    EXPECT_EQ(spy.count(), 0);
    layer.setVisible(false);
    EXPECT_EQ(lastRect(spy), QRectF(0, 25, 100, 50)); // the painted area
    layer.setCompositionMode(QPainter::CompositionMode_Multiply);
    EXPECT_EQ(lastRect(spy), QRectF(0, 0, 100, 100)); // the layer's rect
    layer.setCompositionMode(QPainter::CompositionMode_Multiply);
    EXPECT_EQ(spy.count(), 2);
}

TEST(LayerCompositor, ForwardsAndStopsForwardingOnRemove)
{
    LayerCompositor compositor;
    QSignalSpy spy(&compositor, &LayerCompositor::invalidated);
    auto layer = compositor.addLayer<RecordingLayer>();
    EXPECT_EQ(spy.count(), 0); // a null rect is not signalled
    layer->setRect(QRectF(1, 2, 3, 4));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(lastRect(spy), QRectF(1, 2, 3, 4));
    EXPECT_EQ(compositor.boundingRect(), QRectF(1, 2, 3, 4));

    compositor.removeLayer(layer);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(lastRect(spy), QRectF(1, 2, 3, 4));
    layer->setRect(QRectF(0, 0, 9, 9));
    EXPECT_EQ(spy.count(), 2);
    compositor.removeLayer(layer); // not held any more
    EXPECT_EQ(spy.count(), 2);
    EXPECT_TRUE(compositor.boundingRect().isNull());
}

TEST(LayerCompositor, ClearSignalsUnionAlsoWhenEmpty)
{
    LayerCompositor compositor;
    QSignalSpy spy(&compositor, &LayerCompositor::invalidated);
    compositor.clear();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_TRUE(lastRect(spy).isNull());

    auto a = compositor.addLayer<RecordingLayer>();
    auto b = compositor.addLayer<RecordingLayer>();
    a->setRect(QRectF(0, 0, 10, 10));
    b->setRect(QRectF(20, 20, 10, 10));
    compositor.clear();
    EXPECT_EQ(lastRect(spy), QRectF(0, 0, 30, 30));
    EXPECT_TRUE(compositor.layers().empty());
    const int count = spy.count();
    a->setRect(QRectF(0, 0, 1, 1));
    EXPECT_EQ(spy.count(), count); // disconnected
}

TEST(LayerCompositor, Ordering)
{
    LayerCompositor compositor;
    auto a = compositor.addLayer<RecordingLayer>();
    auto b = compositor.addLayer<RecordingLayer>();
    auto c = compositor.addLayer<RecordingLayer>();
    auto order = [&] {
        std::vector<CompositableLayer*> result;
        for (const auto& layer : compositor.layers())
            result.push_back(layer.get());
        return result;
    };
    QSignalSpy spy(&compositor, &LayerCompositor::invalidated);

    compositor.moveLayerBefore(c, a);
    EXPECT_EQ(order(), (std::vector<CompositableLayer*>{c.get(), a.get(), b.get()}));
    compositor.raiseLayer(c);
    EXPECT_EQ(order(), (std::vector<CompositableLayer*>{a.get(), b.get(), c.get()}));
    compositor.raiseLayer(c); // already on top: signalled, nothing moves
    EXPECT_EQ(order(), (std::vector<CompositableLayer*>{a.get(), b.get(), c.get()}));
    EXPECT_EQ(spy.count(), 3);
    compositor.moveLayerBefore(a, c);
    EXPECT_EQ(order(), (std::vector<CompositableLayer*>{b.get(), a.get(), c.get()}));
    auto stranger = std::make_shared<RecordingLayer>();
    compositor.moveLayerBefore(b, stranger); // before not in the stack: to the top
    EXPECT_EQ(order(), (std::vector<CompositableLayer*>{a.get(), c.get(), b.get()}));
    const int count = spy.count();
    compositor.moveLayerBefore(stranger, a); // layer not in the stack: nothing at all
    EXPECT_EQ(spy.count(), count);
    EXPECT_EQ(compositor.findLayer(c) - compositor.layers().begin(), 1);
    EXPECT_EQ(compositor.findLayer(stranger), compositor.layers().end());
}

// Passing an entry of layers() itself must act on that layer, however the list shifts.
TEST(LayerCompositor, EntriesOfTheListCanBePassed)
{
    LayerCompositor compositor;
    auto a = compositor.addLayer<RecordingLayer>();
    auto b = compositor.addLayer<RecordingLayer>();
    auto c = compositor.addLayer<RecordingLayer>();
    a->setRect(QRectF(0, 0, 5, 5));
    b->setRect(QRectF(10, 10, 5, 5));
    c->setRect(QRectF(20, 20, 5, 5));
    QSignalSpy spy(&compositor, &LayerCompositor::invalidated);

    compositor.raiseLayer(compositor.layers().front());
    ASSERT_EQ(compositor.layers().size(), 3u);
    EXPECT_EQ(compositor.layers().back(), a);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(lastRect(spy), QRectF(0, 0, 5, 5)); // the raised layer's area

    compositor.removeLayer(compositor.layers().front()); // b
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(lastRect(spy), QRectF(10, 10, 5, 5));
    const LayerCompositor::LayerList expected{c, a};
    EXPECT_EQ(compositor.layers(), expected);
    c->setRect(QRectF(0, 0, 1, 1)); // the layers left are still forwarded
    EXPECT_EQ(spy.count(), 3);
    b->setRect(QRectF(0, 0, 2, 2)); // the removed one is not
    EXPECT_EQ(spy.count(), 3);
}

TEST(LayerCompositor, PaintSkipsAndClips)
{
    LayerCompositor compositor;
    auto shown = compositor.addLayer<RecordingLayer>();
    auto transparent = compositor.addLayer<RecordingLayer>();
    auto hidden = compositor.addLayer<RecordingLayer>();
    auto outside = compositor.addLayer<RecordingLayer>();
    shown->setRect(QRectF(0, 0, 50, 50));
    shown->setOpacity(0.5);
    shown->setCompositionMode(QPainter::CompositionMode_Plus);
    transparent->setRect(QRectF(0, 0, 50, 50));
    transparent->setOpacity(0);
    hidden->setRect(QRectF(0, 0, 50, 50));
    hidden->setVisible(false);
    outside->setRect(QRectF(200, 200, 10, 10));

    QImage canvas(100, 100, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    compositor.paint(&painter, QRectF(10, 10, 100, 100));
    ASSERT_EQ(shown->calls.size(), 1u);
    EXPECT_EQ(shown->calls[0].clip, QRectF(10, 10, 40, 40));
    EXPECT_EQ(shown->calls[0].opacity, 0.5);
    EXPECT_EQ(shown->calls[0].mode, QPainter::CompositionMode_Plus);
    EXPECT_TRUE(transparent->calls.empty());
    EXPECT_TRUE(hidden->calls.empty());
    EXPECT_TRUE(outside->calls.empty());
    EXPECT_EQ(painter.opacity(), 1.0); // restored after painting
    EXPECT_FALSE(painter.hasClipping());
}

class ImageLayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath("plan.png");
        QImage image(40, 20, QImage::Format_ARGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(file));
    }
    QTemporaryDir dir;
    QString file;
};

TEST_F(ImageLayerTest, LoadsMissingAndRegion)
{
    ImageLayer layer;
    layer.setRect(QRectF(0, 0, 100, 100));
    QSignalSpy spy(&layer, &CompositableLayer::invalidated);
    layer.setImage(dir.filePath("none.png"), QRect());
    EXPECT_TRUE(layer.pixmap().isNull());
    EXPECT_EQ(layer.imageSize(), QSize(-1, -1));
    EXPECT_EQ(spy.count(), 1);

    layer.setImage(file, QRect(0, 0, 5, 4));
    EXPECT_EQ(layer.imageSize(), QSize(5, 4));
    EXPECT_EQ(lastRect(spy), QRectF(0, 0, 5, 4));
    layer.setSourceRect(QRect());
    EXPECT_EQ(layer.imageSize(), QSize(40, 20));

    // The same name and region again: nothing, even though the file changed on disk.
    QImage(8, 8, QImage::Format_ARGB32).save(file);
    const int count = spy.count();
    layer.setFileName(file);
    EXPECT_EQ(spy.count(), count);
    EXPECT_EQ(layer.imageSize(), QSize(40, 20));
}

TEST_F(ImageLayerTest, Placement)
{
    ImageLayer layer;
    layer.setRect(QRectF(0, 0, 100, 100));
    layer.setImage(file, QRect());
    struct Case
    {
        int mode;
        QRectF image, painted;
    };
    const Case cases[] = {
        {0, QRectF(0, 0, 40, 20), QRectF(0, 0, 40, 20)},
        {1, QRectF(0, 25, 100, 50), QRectF(0, 25, 100, 50)},
        {2, QRectF(-50, 0, 200, 100), QRectF(-50, 0, 200, 100)},
        {3, QRectF(0, 0, 100, 100), QRectF(0, 0, 100, 100)},
        {7, QRectF(), QRectF()},
    };
    for (const auto& c : cases) {
        layer.setScaleMode(c.mode);
        EXPECT_EQ(layer.imageRect(), c.image) << c.mode;
        EXPECT_EQ(layer.paintRect(), c.painted) << c.mode;
    }
    layer.setRect(QRectF(100, 100, 50, 50));
    layer.setScaleMode(0);
    EXPECT_EQ(layer.imageRect(), QRectF(0, 0, 40, 20)); // corner at the scene origin
    EXPECT_EQ(layer.paintRect(), QRectF(100, 100, 40, 20));
}

TEST_F(ImageLayerTest, ScaleModeSignalsOnlyWhenTheAreaChanges)
{
    QImage square(10, 10, QImage::Format_ARGB32);
    const QString squareFile = dir.filePath("square.png");
    square.save(squareFile);
    ImageLayer layer;
    layer.setRect(QRectF(0, 0, 100, 100));
    layer.setImage(squareFile, QRect());
    layer.setScaleMode(1);
    QSignalSpy spy(&layer, &CompositableLayer::invalidated);
    layer.setScaleMode(3); // same area for a square image in a square rect
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(layer.scaleMode(), 3);
    layer.setScaleMode(0);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(lastRect(spy), QRectF(0, 0, 100, 100));
}

TEST_F(ImageLayerTest, ModeZeroPaintsFromTheOriginClippedToTheLayer)
{
    QImage big(200, 200, QImage::Format_ARGB32);
    big.fill(Qt::red);
    const QString bigFile = dir.filePath("big.png");
    big.save(bigFile);
    LayerCompositor compositor;
    auto layer = compositor.addLayer<ImageLayer>();
    layer->setImage(bigFile, QRect());
    layer->setRect(QRectF(100, 100, 50, 50));
    QImage canvas(200, 200, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        compositor.paint(&painter, QRectF(0, 0, 130, 200));
    }
    EXPECT_EQ(QColor(canvas.pixel(120, 120)), QColor(Qt::red));
    EXPECT_EQ(canvas.pixel(50, 50), 0u);   // outside the layer's rect
    EXPECT_EQ(canvas.pixel(140, 120), 0u); // outside the exposed area
    EXPECT_EQ(canvas.pixel(120, 160), 0u);
}

TEST_F(ImageLayerTest, PaintSnapsTargetToWholePixels)
{
    ImageLayer layer;
    layer.setImage(file, QRect());
    layer.setScaleMode(ImageLayer::Stretch);
    layer.setRect(QRectF(0.4, 0.6, 10.2, 10.2)); // snaps to (0, 1, 11, 10)
    QImage canvas(20, 20, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        layer.paint(&painter);
    }
    EXPECT_EQ(QColor(canvas.pixel(0, 1)), QColor(Qt::red));
    EXPECT_EQ(QColor(canvas.pixel(10, 10)), QColor(Qt::red));
    EXPECT_EQ(canvas.pixel(11, 5), 0u);
    EXPECT_EQ(canvas.pixel(5, 0), 0u);
    EXPECT_EQ(canvas.pixel(5, 11), 0u);
}

} // namespace

// A picture wider than the bound, in each kind of file a plan comes in: the layer holds it
// reduced to the bound, keeps the size of the region read at full resolution and paints the
// right part of the picture over the whole of its rectangle.
TEST_F(ImageLayerTest, APictureLargerThanTheBoundIsHeldReducedAndPaintedWhole)
{
    const int side = maximumPictureSide();
    const QSize size(side + side / 2, 60);
    const QRgb thirds[] = {qRgb(220, 30, 30), qRgb(30, 200, 40), qRgb(40, 60, 210)};
    QImage picture(size, QImage::Format_RGB32);
    for (int x = 0; x < size.width(); ++x) {
        const QRgb colour = thirds[std::min(2, 3 * x / size.width())];
        for (int y = 0; y < size.height(); ++y)
            picture.setPixel(x, y, colour);
    }
    struct Kind
    {
        const char* name;
        const char* format;
        QImage::Format pixels;
    };
    const Kind kinds[] = {
        {"colour.png", "PNG", QImage::Format_RGB32},
        {"grey.png", "PNG", QImage::Format_Grayscale8},
        {"photo.jpg", "JPG", QImage::Format_RGB32},
        {"drawing.bmp", "BMP", QImage::Format_RGB32},
    };
    const int third = size.width() / 3;
    const QRect regions[] = {
        QRect(),
        QRect(100, 10, size.width() - 200, 40),
        QRect(third + 10, 0, 500, 60),
    };
    for (const Kind& kind : kinds) {
        const QString path = dir.filePath(QString::fromLatin1(kind.name));
        const QImage stored = picture.convertToFormat(kind.pixels);
        ASSERT_TRUE(stored.save(path, kind.format, 95)) << kind.name;
        for (const QRect& region : regions) {
            SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(region.x()));
            const QRect shown = region.isNull() ? QRect(QPoint(0, 0), size) : region;
            ImageLayer layer;
            layer.setScaleMode(ImageLayer::Stretch);
            layer.setImage(path, region);
            EXPECT_EQ(layer.imageSize(), shown.size());
            const QSize held = layer.pixmap().size();
            EXPECT_FALSE(held.isEmpty());
            EXPECT_LE(held.width(), side);
            EXPECT_LE(held.height(), side);
            // A region within the bound keeps its own pixels, also where the reader cannot read
            // a region alone.
            if (shown.width() <= side && shown.height() <= side)
                EXPECT_EQ(held, shown.size());

            layer.setRect(QRectF(QPointF(0, 0), QSizeF(shown.size())));
            QImage painted(shown.size(), QImage::Format_RGB32);
            painted.fill(Qt::black);
            QPainter painter(&painted);
            layer.paint(&painter);
            painter.end();
            for (const int x : {third / 2, third + third / 2, 2 * third + third / 2}) {
                if (x < shown.left() + 8 || x >= shown.right() - 8)
                    continue;
                const QRgb expected = stored.pixel(x, shown.center().y());
                const QRgb seen = painted.pixel(x - shown.left(), shown.height() / 2);
                EXPECT_NEAR(qRed(seen), qRed(expected), 24) << "at " << x;
                EXPECT_NEAR(qGreen(seen), qGreen(expected), 24) << "at " << x;
                EXPECT_NEAR(qBlue(seen), qBlue(expected), 24) << "at " << x;
            }
        }
    }
}
