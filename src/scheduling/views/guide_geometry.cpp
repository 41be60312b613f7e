#include "scheduling/views/guide_geometry.h"

#include "scheduling/views/mouse_area_guide.h"
#include "scheduling/views/mouse_area_guide_cache_interface.h"

#include <cmath>

namespace Scheduling::Views {

GuideGeometry::GuideGeometry(std::shared_ptr<ViewTransform> transform,
                             MouseAreaGuideCacheInterface* cache)
    : m_transform(std::move(transform)), m_cache(cache)
{
}

MouseAreaGuide* GuideGeometry::interactiveGuide(int id) const
{
    MouseAreaGuide* guide = m_cache ? m_cache->guide(id) : nullptr;
    return isInteractive(guide) ? guide : nullptr;
}

bool GuideGeometry::isInteractive(const MouseAreaGuide* guide)
{
    return guide && guide->isVisible() && guide->isInteractive() && guide->isEnabled();
}

QPoint GuideGeometry::contentOffset() const
{
    return m_transform->bodyOrigin() + QPoint(static_cast<int>(m_transform->transform.dx()),
                                              static_cast<int>(m_transform->transform.dy()));
}

double GuideGeometry::viewportCoordinate(const MouseAreaGuide& guide) const
{
    const QPoint offset = contentOffset();
    return guide.position() + (guide.orientation() == 1 ? offset.y() : offset.x());
}

MouseAreaGuide* GuideGeometry::preferredOf(MouseAreaGuide* current, MouseAreaGuide* candidate) const
{
    if (!current)
        return candidate;
    if (candidate->orientation() != current->orientation())
        return current->orientation() == m_preferredOrientation ? current : candidate;
    return candidate->position() < current->position() ? candidate : current;
}

MouseAreaGuide* GuideGeometry::guideAt(const QPointF& point, double tolerance) const
{
    if (!m_cache)
        return nullptr;
    MouseAreaGuide* found = nullptr;
    const boost::dynamic_bitset<> used = m_cache->usedIds();
    for (auto id = used.find_first(); id != used.npos; id = used.find_next(id)) {
        MouseAreaGuide* guide = m_cache->guide(static_cast<int>(id));
        if (!isInteractive(guide))
            continue;
        const double along = guide->orientation() == 1 ? point.y() : point.x();
        if (std::fabs(viewportCoordinate(*guide) - along) <= tolerance)
            found = preferredOf(found, guide);
    }
    return found;
}

std::vector<GuideLine> GuideGeometry::guideLinesIn(const QRectF& rect) const
{
    std::vector<GuideLine> lines;
    if (!m_cache)
        return lines;
    lines.reserve(static_cast<std::size_t>(m_cache->count()));
    const boost::dynamic_bitset<> used = m_cache->usedIds();
    for (auto id = used.find_first(); id != used.npos; id = used.find_next(id)) {
        MouseAreaGuide* guide = m_cache->guide(static_cast<int>(id));
        if (!guide || !guide->isVisible())
            continue;
        const double at = viewportCoordinate(*guide);
        if (guide->orientation() == 1) {
            if (at >= rect.top() && at <= rect.top() + rect.height())
                lines.push_back({guide, QLineF(rect.left(), at, rect.left() + rect.width(), at)});
        } else if (at >= rect.left() && at <= rect.left() + rect.width()) {
            lines.push_back({guide, QLineF(at, rect.top(), at, rect.top() + rect.height())});
        }
    }
    return lines;
}

} // namespace Scheduling::Views
