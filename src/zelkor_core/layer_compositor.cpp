#include "zelkor_core/layer_compositor.h"

#include <QPainter>

#include <algorithm>
#include <utility>

LayerCompositor::LayerCompositor(QObject* parent) : QObject(parent) {}

// Qt drops the layers' connections to the compositor when it is destroyed.
LayerCompositor::~LayerCompositor() = default;

void LayerCompositor::removeLayer(std::shared_ptr<CompositableLayer> layer)
{
    const auto end = std::remove(m_layers.begin(), m_layers.end(), layer);
    if (end == m_layers.end())
        return;
    m_layers.erase(end, m_layers.end());
    disconnect(layer.get(), nullptr, this, nullptr);
    emit invalidated(layer->paintRect());
}

void LayerCompositor::clear()
{
    const QRectF area = boundingRect();
    for (const auto& layer : m_layers)
        disconnect(layer.get(), nullptr, this, nullptr);
    m_layers.clear();
    emit invalidated(area);
}

QRectF LayerCompositor::boundingRect() const
{
    QRectF area;
    for (const auto& layer : m_layers)
        area = area | layer->rect();
    return area;
}

void LayerCompositor::raiseLayer(std::shared_ptr<CompositableLayer> layer)
{
    moveLayerBefore(std::move(layer), nullptr);
}

void LayerCompositor::moveLayerBefore(std::shared_ptr<CompositableLayer> layer,
                                      std::shared_ptr<CompositableLayer> before)
{
    const auto from = std::find(m_layers.begin(), m_layers.end(), layer);
    if (from == m_layers.end())
        return;
    const auto target =
        before ? std::find(m_layers.begin(), m_layers.end(), before) : m_layers.end();
    if (from < target)
        std::rotate(from, from + 1, target);
    else if (target < from)
        std::rotate(target, from, from + 1);
    emit invalidated(layer->paintRect());
}

LayerCompositor::LayerList::const_iterator
LayerCompositor::findLayer(const std::shared_ptr<CompositableLayer>& layer) const
{
    return std::find(m_layers.begin(), m_layers.end(), layer);
}

void LayerCompositor::paint(QPainter* painter, const QRectF& exposed)
{
    painter->save();
    for (const auto& layer : m_layers) {
        const QRectF area = layer->rect();
        if (!layer->isVisible() || layer->opacity() == 0.0 || !exposed.intersects(area))
            continue;
        painter->setClipRect(exposed & area, Qt::ReplaceClip);
        painter->setOpacity(layer->opacity());
        painter->setCompositionMode(layer->compositionMode());
        layer->paint(painter);
    }
    painter->restore();
}
