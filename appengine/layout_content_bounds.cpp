#include "appengine/layout_content_bounds.h"

#include "appengine/space_content_bounds.h"
#include "operations/layout_operations.h"
#include "operations/space_geometry.h"

#include "project/pendax_project_resource_manager.h"

#include "model/layout.h"
#include "model/space.h"

#include "archive/const_object_ptr.h"

#include <algorithm>
#include <optional>

namespace {

// QRectF::united drops rectangles of no extent; a fixture alone is such a rectangle.
QRectF unitedCorners(const QRectF& a, const QRectF& b)
{
    return QRectF(QPointF(std::min(a.left(), b.left()), std::min(a.top(), b.top())),
                  QPointF(std::max(a.right(), b.right()), std::max(a.bottom(), b.bottom())));
}

} // namespace

QRectF computeLayoutContentBounds(std::uint32_t layoutId)
{
    const auto layout = Archive::ConstObjectPtr<Layout>::find(layoutId);
    if (!layout)
        return QRectF(0, 0, 0, 0);
    std::optional<QRectF> bounds;
    const auto resources = Archive::ConstObjectPtr<PendaxProjectResourceManager>::find(
        PendaxProjectResourceManager::fixedId);
    if (resources) {
        const QRectF images = PendaxOperations::layoutBackgroundBounds(layoutId, *resources);
        if (!images.isNull())
            bounds = images;
    }
    const std::uint32_t rootId = layout->getSpaceId();
    if (rootId != Archive::INVALID_OBJECT && Archive::ConstObjectPtr<Space>::find(rootId)) {
        const QRectF raw = PendaxOperations::spaceContentBounds(rootId);
        // An empty space has bounds of negative extent; boundsToRect would make them a point at
        // the origin.
        if (raw.width() >= 0) {
            const QRectF contents = boundsToRect(raw);
            bounds = bounds ? unitedCorners(*bounds, contents) : contents;
        }
    }
    return bounds.value_or(QRectF(0, 0, 0, 0));
}
