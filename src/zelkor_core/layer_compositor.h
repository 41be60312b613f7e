// LayerCompositor: a stack of CompositableLayers (bottom first) that the plan canvas and some
// widgets draw as their background. It paints the visible layers bottom to top, each clipped to
// the exposed area and its own rect, and forwards every layer change as one invalidated(QRectF)
// naming the scene area to repaint. Layers are shared: the code that adds one usually keeps a
// reference to change it later. GUI thread only.
#pragma once

#include "zelkor_core/compositable_layer.h"

#include <QObject>
#include <QRectF>

#include <memory>
#include <vector>

class LayerCompositor : public QObject
{
    Q_OBJECT
public:
    using LayerList = std::vector<std::shared_ptr<CompositableLayer>>;

    explicit LayerCompositor(QObject* parent = nullptr);
    ~LayerCompositor() override;

    // Creates a T on top of the stack and forwards its changes.
    template <typename T> std::shared_ptr<T> addLayer()
    {
        auto layer = std::make_shared<T>();
        m_layers.push_back(layer);
        connect(layer.get(), &CompositableLayer::invalidated, this, &LayerCompositor::invalidated);
        const QRectF area = layer->rect();
        if (area.width() > 0 && area.height() > 0)
            emit invalidated(area);
        return layer;
    }

    // The layers are taken by value, so that an entry of layers() itself may be passed.
    void removeLayer(std::shared_ptr<CompositableLayer> layer);
    void clear();
    QRectF boundingRect() const;
    void raiseLayer(std::shared_ptr<CompositableLayer> layer);
    // Moves layer to just below before (to the top when before is null or not in the stack).
    void moveLayerBefore(std::shared_ptr<CompositableLayer> layer,
                         std::shared_ptr<CompositableLayer> before);
    LayerList::const_iterator findLayer(const std::shared_ptr<CompositableLayer>& layer) const;
    const LayerList& layers() const { return m_layers; }

    void paint(QPainter* painter, const QRectF& exposed);

signals:
    void invalidated(QRectF rect);

private:
    LayerList m_layers;
};
