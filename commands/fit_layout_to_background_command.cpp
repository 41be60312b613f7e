#include "commands/fit_layout_to_background_command.h"

#include "commands/abstract_set_layout_size_command.h"

#include "appengine/usage_tracker.h"
#include "operations/layout_operations.h"
#include "operations/space_geometry.h"

#include "project/pendax_project_resource_manager.h"

#include "model/background_element.h"
#include "model/fixture_instance.h"
#include "model/layout.h"
#include "model/programming/scene.h"
#include "model/space.h"
#include "model/station.h"

#include "archive/const_object_ptr.h"
#include "archive/object_ptr.h"

#include "zelkor_core/containers/bitvector.h"

#include <QRectF>
#include <QSize>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// A corner coordinate as the fit stores it; false for one outside any canvas.
bool fitCoordinate(double value, bool roundUp, int& result)
{
    const double rounded = roundUp ? std::ceil(value) : std::floor(value);
    if (!std::isfinite(rounded) || std::fabs(rounded) > double(1 << 30))
        return false;
    result = int(rounded);
    return true;
}

template <class F> void forEachId(const bitvector& ids, F&& visit)
{
    for (auto bit = ids.find_first(); bit != bitvector::npos; bit = ids.find_next(bit))
        visit(std::uint32_t(bit));
}

} // namespace

FitLayoutToBackgroundCommand::FitLayoutToBackgroundCommand(std::uint32_t layoutId,
                                                           QUndoCommand* parent)
    : RecordedEditCommand(tr("Fit Layout To Background"), parent)
{
    const auto layout = Archive::ConstObjectPtr<Layout>::find(layoutId);
    const auto resources = Archive::ConstObjectPtr<PendaxProjectResourceManager>::find(
        PendaxProjectResourceManager::fixedId);
    if (!layout || !resources)
        return;
    QRectF area = PendaxOperations::layoutBackgroundBounds(layoutId, *resources);
    if (area.width() == 0 && area.height() == 0)
        return;
    if (layout->getSpaceId() != Archive::INVALID_OBJECT &&
        Archive::ConstObjectPtr<Space>::find(layout->getSpaceId())) {
        const QRectF contents = PendaxOperations::spaceContentBounds(layout->getSpaceId());
        // An empty root space (its bounds start at the largest double) adds nothing.
        if (contents.left() != DBL_MAX) {
            const double left = std::min(area.left(), contents.left());
            const double top = std::min(area.top(), contents.top());
            const double right = std::max(area.right(), contents.right());
            const double bottom = std::max(area.bottom(), contents.bottom());
            area = QRectF(QPointF(left, top), QPointF(right, bottom));
        }
    }
    Fit fit;
    int left = 0, top = 0, right = 0, bottom = 0;
    if (!fitCoordinate(area.left(), false, left) || !fitCoordinate(area.top(), false, top) ||
        !fitCoordinate(area.right(), true, right) || !fitCoordinate(area.bottom(), true, bottom))
        return;
    fit.smallest = QPoint(left, top);
    fit.largest = QPoint(right, bottom);
    const QSize size(right - left + 1, bottom - top + 1);
    // Images far off the canvas would make a canvas larger than any canvas may be.
    const int limit = AbstractSetLayoutSizeCommand::sizeLimit(layoutId);
    if (size.width() > limit || size.height() > limit)
        return;
    if (size == layout->getSize() && fit.smallest == QPoint(0, 0))
        return;
    m_fits.emplace(layoutId, fit);
}

FitLayoutToBackgroundCommand::~FitLayoutToBackgroundCommand() = default;

bool FitLayoutToBackgroundCommand::prepare()
{
    return !m_fits.empty();
}

void FitLayoutToBackgroundCommand::firstExecution()
{
    for (const auto& [layoutId, fit] : m_fits)
        performFit(layoutId, fit);
}

void FitLayoutToBackgroundCommand::performFit(std::uint32_t layoutId, const Fit& fit)
{
    const auto layout = Archive::ConstObjectPtr<Layout>::findCurrent(layoutId);
    if (!layout)
        return;
    QSize size(fit.largest.x() - fit.smallest.x() + 1, fit.largest.y() - fit.smallest.y() + 1);
    PendaxOperations::swapLayoutSize(layoutId, size);

    const QPointF offset(-fit.smallest.x(), -fit.smallest.y());
    if (offset.isNull())
        return;
    for (const std::uint32_t elementId : layout->getBackgroundElementIds())
        if (auto element = Archive::editObject<BackgroundElement>(elementId))
            element->setPosition(element->getPosition() + offset);

    const std::uint32_t rootId = layout->getSpaceId();
    if (rootId == Archive::INVALID_OBJECT || !Archive::ConstObjectPtr<Space>::findCurrent(rootId))
        return;
    forEachId(UsageTracker::getFixtureInstancesInSpace(rootId), [&](std::uint32_t id) {
        if (auto instance = Archive::editObject<FixtureInstance>(id))
            instance->offsetPosition(offset);
    });
    forEachId(UsageTracker::getScenesInSpace(rootId), [&](std::uint32_t id) {
        const auto scene = Archive::ConstObjectPtr<Scene>::findCurrent(id);
        if (!scene || scene->type() == Scene::Off)
            return;
        auto edited = Archive::editObject<Scene>(id);
        SpaceLocation location = edited->location();
        location.position += offset;
        edited->setLocation(location);
    });
    forEachId(UsageTracker::getStationsInSpace(rootId), [&](std::uint32_t id) {
        if (auto station = Archive::editObject<Station>(id)) {
            SpaceLocation location = station->getSpaceLocation();
            location.position += offset;
            station->setSpaceLocation(location);
        }
    });
    forEachId(UsageTracker::getSubSpaces(rootId, UsageTracker::SubSpaceOptions{0, false}),
              [&](std::uint32_t id) {
                  if (id == rootId)
                      return;
                  if (auto space = Archive::editObject<Space>(id)) {
                      SpaceLocation location = space->getLocation();
                      location.position += offset;
                      space->setLocation(location);
                  }
              });
}

void FitLayoutToBackgroundCommand::afterCommit()
{
    RecordedEditCommand::afterCommit();
    m_fits.clear();
}
