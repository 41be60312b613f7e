// Hit tests and paint queries over a view's guides, in viewport pixels through the view's
// transform. Shared by the view and its mouse handler.
#pragma once

#include "scheduling/views/view_transform.h"

#include <QLineF>
#include <QPointF>
#include <QRectF>

#include <cstdint>
#include <memory>
#include <vector>

namespace Scheduling {

class MouseAreaGuide;
class MouseAreaGuideCacheInterface;

struct GuideLine
{
    MouseAreaGuide* guide = nullptr;
    QLineF line;
};

namespace Views {

class GuideGeometry
{
public:
    GuideGeometry(std::shared_ptr<ViewTransform> transform, MouseAreaGuideCacheInterface* cache);

    // The guide of the id when the mouse may use it, else null.
    MouseAreaGuide* interactiveGuide(int id) const;
    // Visible, interactive and enabled.
    static bool isInteractive(const MouseAreaGuide* guide);
    // The guide within tolerance of the point: horizontal guides first, then the smaller
    // position.
    MouseAreaGuide* guideAt(const QPointF& point, double tolerance) const;
    MouseAreaGuide* preferredOf(MouseAreaGuide* current, MouseAreaGuide* candidate) const;
    // A line across the rectangle for every visible guide inside it.
    std::vector<GuideLine> guideLinesIn(const QRectF& rect) const;

private:
    // Content pixels to viewport pixels: the body origin plus the truncated translation.
    QPoint contentOffset() const;
    double viewportCoordinate(const MouseAreaGuide& guide) const;

    std::int32_t m_preferredOrientation = 1;
    std::shared_ptr<ViewTransform> m_transform;
    MouseAreaGuideCacheInterface* m_cache;
};

} // namespace Views
} // namespace Scheduling
