#include "operations/layout_operations.h"

#include "operations/background_element_operations.h"
#include "operations/space_operations.h"
#include "operations/tab_bar_operations.h"

#include "appengine/usage_tracker.h"

#include "model/layout.h"
#include "model/programming/layout_manager_state.h"
#include "model/project_properties.h"
#include "model/space.h"

#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include "zelkor_core/image_file_picture.h"
#include "zelkor_core/resource_manager.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace PendaxOperations {

namespace {

constexpr Archive::ArrayId layoutArray = 23;
constexpr Archive::ArrayId layoutStateArray = 35;
constexpr QSize defaultLayoutSize(1920, 1080);
constexpr std::uint32_t defaultLayoutGridSpacing = 10;
constexpr std::uint32_t defaultLayoutGridSubdivisions = 1;
constexpr std::uint32_t newLayoutZoom = 100;
constexpr std::size_t layoutSpaceSetBits = 30;

QPolygonF layoutOutline(const QSize& size)
{
    return QPolygonF(QRectF(QPointF(0, 0), QSizeF(size)));
}

LayoutProperties layoutTemplate()
{
    const auto properties =
        Archive::ConstObjectPtr<ProjectProperties>::find(ProjectProperties::singletonId);
    return properties ? properties->layoutTemplate() : LayoutProperties();
}

Archive::ObjectPtr<LayoutManagerState> editLayoutManagerState()
{
    return Archive::ObjectPtr<LayoutManagerState>(
        Archive::editObject(layoutStateArray, LayoutManagerState::singletonId));
}

void applyLayoutSize(Layout& layout, const QSize& size)
{
    layout.setSize(size);
    if (layout.getSpaceId() == Archive::INVALID_OBJECT)
        return;
    if (const Archive::ObjectPtr<Space> space =
            Archive::ObjectPtr<Space>::edit(layout.getSpaceId()))
        copySpaceOutline(*space, layoutOutline(size));
}

} // namespace

std::uint32_t createLayout(bool defaultSize, ResourceManager& resources)
{
    Archive::ObjectId layoutId = Archive::INVALID_OBJECT;
    Archive::addObject(layoutArray, layoutId, Archive::ObjectPtr<Layout>::create());
    const Archive::ObjectPtr<Layout> layout = Archive::ObjectPtr<Layout>::edit(layoutId);
    layout->setUserId(UserObjectId(UsageTracker::takeLayoutNumber(), QString()));

    LayoutProperties properties = layoutTemplate();
    properties.backgroundElementIds =
        copyBackgroundElements(properties.backgroundElementIds, layoutArray, layoutId, resources);
    layout->setProperties(properties);

    if (defaultSize) {
        layout->setSize(defaultLayoutSize);
        layout->setGridSpacing(defaultLayoutGridSpacing);
        layout->setGridSubdivisions(defaultLayoutGridSubdivisions);
    } else {
        layout->setSpaceId(
            createSpace(QPointF(0, 0), layoutOutline(layout->getSize()), Archive::INVALID_OBJECT));
        UsageTracker::addLayoutSpace(*layout);
    }

    openTab(LayoutManagerState::singletonId, layoutId);
    if (const Archive::ObjectPtr<LayoutManagerState> state = editLayoutManagerState())
        state->setPlanZoom(layoutId, newLayoutZoom);
    return layoutId;
}

void deleteLayout(std::uint32_t layoutId, ResourceManager& resources,
                  TimelineBuilder::OperationsMap& spaceOperations,
                  LayoutReferenceRecord* references)
{
    const auto layout = Archive::ConstObjectPtr<Layout>::findCurrent(layoutId);
    if (!layout)
        return;
    Archive::removeObject(layoutArray, layout);
    UsageTracker::removeLayoutSpace(*layout);
    const std::uint32_t spaceId = layout->getSpaceId();
    if (spaceId != Archive::INVALID_OBJECT) {
        bitvector spaces =
            UsageTracker::getSubSpaces(spaceId, UsageTracker::SubSpaceOptions{1, true});
        spaces.resize(std::max(spaces.size(), layoutSpaceSetBits));
        if (spaceId < spaces.size())
            spaces.set(spaceId);
        deleteSpaces(spaces, spaceOperations);
    }
    deleteBackgroundElements(layout->getBackgroundElementIds(), resources);

    std::int32_t formerTab = -1;
    closeTab(LayoutManagerState::singletonId, layoutId, formerTab);
    if (const Archive::ObjectPtr<LayoutManagerState> state = editLayoutManagerState())
        state->erasePlanTransform(layoutId);

    if (references) {
        references->videoLayoutController = UsageTracker::getVideoLayoutController(layoutId);
        if (references->videoLayoutController != Archive::INVALID_OBJECT)
            UsageTracker::removeVideoLayout(layoutId);
    }
}

QRectF layoutBackgroundBounds(std::uint32_t layoutId, const ResourceManager& resources)
{
    QRectF bounds;
    const auto layout = Archive::ConstObjectPtr<Layout>::find(layoutId);
    if (!layout)
        return bounds;
    const bool controllerLayout = UsageTracker::hasControllerEntry(layoutId);
    for (const std::uint32_t elementId : layout->getBackgroundElementIds()) {
        const auto element = Archive::ConstObjectPtr<BackgroundElement>::find(elementId);
        if (!element)
            continue;
        const QString path = resources.path(element->getImageId());
        if (path.isEmpty())
            continue;
        // The picture is read as the plan holds it, reduced when it is huge; its size is that
        // of the region at full resolution.
        const ImageFilePicture read =
            readImageFilePicture(path, wholePixelRegion(element->getCropRect()));
        if (read.picture.isNull())
            continue;
        const double scale = controllerLayout ? 1.0 : element->getScale();
        const QRectF rect(element->getPosition(), QSizeF(read.size) * scale);
        if (!rect.isEmpty())
            bounds = bounds.united(rect);
    }
    return bounds;
}

void swapLayoutSize(std::uint32_t layoutId, QSize& size)
{
    const Archive::ObjectPtr<Layout> layout = Archive::ObjectPtr<Layout>::edit(layoutId);
    if (!layout)
        return;
    const QSize former = layout->getSize();
    applyLayoutSize(*layout, size);
    size = former;
}

bool growLayoutToFit(std::uint32_t layoutId, const QSize& required, QSize& oldSize)
{
    const auto current = Archive::ConstObjectPtr<Layout>::findCurrent(layoutId);
    if (!current)
        return false;
    oldSize = current->getSize();
    if (oldSize.width() >= required.width() && oldSize.height() >= required.height())
        return false;
    const QSize grown(
        std::min(std::max(oldSize.width(), required.width()), maximumGrownLayoutSide),
        std::min(std::max(oldSize.height(), required.height()), maximumGrownLayoutSide));
    applyLayoutSize(*Archive::ObjectPtr<Layout>::edit(layoutId), grown);
    return true;
}

} // namespace PendaxOperations
