// The scene in which the canvas helper crops one background image and draws its scale line. It
// shows the image alone, in image pixels, and keeps no data of its own: it reads and writes the
// element's property model and follows its change signal. Scale mode draws and adjusts the line
// by its end handles; crop mode draws the crop rectangle and drags its edges and corners over a
// hatched veil. Escape during a drag restores the value from before the press.
#pragma once

#include "zelkor_widgets/plan_scene.h"

#include <QLineF>
#include <QPointF>
#include <QRect>
#include <QVariant>

#include <memory>
#include <optional>

class AbstractPropertyModel;
class BackgroundElementClipItem;
class BackgroundElementScaleItem;
class ImageLayer;
class LayerCompositor;

class EditBackgroundElementScene : public PlanScene
{
    Q_OBJECT

public:
    enum Mode { ScaleMode = 0, CropMode = 1 };
    enum EditState {
        DrawingScaleLine = 128,
        MovingScaleStart = 129,
        MovingScaleEnd = 130,
        DrawingCropRect = 131,
        MovingCropEdges = 132,
    };
    enum Edge { TopEdge = 1, LeftEdge = 2, BottomEdge = 4, RightEdge = 8 };

    EditBackgroundElementScene(AbstractPropertyModel* model, QObject* parent = nullptr);
    ~EditBackgroundElementScene() override;

    int mode() const { return m_mode; }
    void setMode(int mode);
    int hoveredEdges() const { return m_hoveredEdges; }
    BackgroundElementScaleItem* scaleItem() const { return m_scaleItem; }
    BackgroundElementClipItem* clipItem() const { return m_clipItem; }
    std::shared_ptr<ImageLayer> imageLayer() const { return m_imageLayer; }

    void onValueChanged(int id, const QVariant& value);

protected:
    void interactionStateChanged(int oldState, int newState) override;
    void mousePress(QGraphicsSceneMouseEvent* event, int clickCount) override;
    void mouseMove(QGraphicsSceneMouseEvent* event) override;
    void mouseRelease(QGraphicsSceneMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointF clampToScene(const QPointF& point) const;
    void setCropFromPoints(const QPointF& p, const QPointF& q);
    void detectHover(const QPointF& point, const QTransform& viewTransform);
    void updateScaleItemVisibility();
    void updateCursor();

    AbstractPropertyModel* m_model;
    int m_mode = ScaleMode;
    std::optional<QPointF> m_savedHandlePosition;
    std::optional<QLineF> m_savedScaleLine;
    std::optional<QRect> m_savedCropRect;
    std::optional<QPointF> m_dragStart;
    int m_hoveredEdges = 0;
    std::shared_ptr<LayerCompositor> m_compositor;
    std::shared_ptr<ImageLayer> m_imageLayer;
    BackgroundElementScaleItem* m_scaleItem;
    BackgroundElementClipItem* m_clipItem;
};
