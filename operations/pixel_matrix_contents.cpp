#include "operations/pixel_matrix_contents.h"

#include "operations/timeline_rebuild_collection.h"

#include "appengine/usage_tracker.h"

#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/pixel_matrix.h"

#include "zelkor_core/app/selection_manager.h"

#include "archive/object_access.h"

#include <QPoint>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace PendaxOperations {

namespace {

constexpr std::size_t pixelMatrixInstanceBits = 4000;

// An instance with its fixture and model, as the calling thread sees them.
struct PlacedInstance
{
    Archive::ConstObjectPtr<FixtureInstance> instance;
    Archive::ConstObjectPtr<Fixture> fixture;
    Archive::ConstObjectPtr<FixtureModel> model;
};

bool findPlacedInstance(std::uint32_t instanceId, PlacedInstance& placed)
{
    placed.instance = Archive::findCurrentObject<FixtureInstance>(instanceId);
    if (!placed.instance)
        return false;
    placed.fixture = Archive::findCurrentObject<Fixture>(placed.instance->getFixtureId());
    if (!placed.fixture)
        return false;
    placed.model = Archive::findCurrentObject<FixtureModel>(placed.fixture->fixtureModelId());
    return bool(placed.model);
}

// Halves go away from zero.
int nearestCell(double value)
{
    return static_cast<int>(std::lround(value));
}

// The cell of the fixture's reference point: its position in pitches, less half the model's
// layout for a fixture of several elements.
QPoint instanceCell(const PlacedInstance& placed, std::uint32_t pitch)
{
    const QPointF& position = placed.instance->getPosition();
    const double x = position.x() / pitch;
    const double y = position.y() / pitch;
    if (placed.fixture->elementIds().size() == 1)
        return QPoint(nearestCell(x), nearestCell(y));
    const auto extent = placed.model->spec().geometryExtent();
    return QPoint(nearestCell(x - extent.first / 2), nearestCell(y - extent.second / 2));
}

// The one grid point of an element of the fixture, turned with the fixture's layout.
QPoint elementCell(const PlacedInstance& placed, const QPoint& base, std::uint32_t elementId)
{
    if (placed.fixture->elementIds().size() == 1)
        return base;
    const int index = placed.fixture->indexOf(elementId);
    std::vector<QPoint> cells;
    rotateModelPixels(*placed.model, base, placed.instance->getAngle(), cells);
    if (index < 0 || static_cast<std::size_t>(index) >= cells.size())
        return base;
    return cells[static_cast<std::size_t>(index)];
}

struct CellBounds
{
    int minX = INT_MAX;
    int minY = INT_MAX;
    int maxX = INT_MIN;
    int maxY = INT_MIN;

    void widen(const std::vector<QPoint>& points)
    {
        for (const QPoint& p : points) {
            minX = std::min(minX, p.x());
            minY = std::min(minY, p.y());
            maxX = std::max(maxX, p.x());
            maxY = std::max(maxY, p.y());
        }
    }
};

FixOrGroupKey pixelMatrixRowKey(std::uint32_t pixelMatrixId)
{
    return rowKeyOfKind(4, pixelMatrixId);
}

} // namespace

bool collectPixelMatrixSelection(std::uint32_t id, const SelectionManager& selection,
                                 bitvector& instances,
                                 std::map<std::uint32_t, std::uint32_t>& elementInstances)
{
    const bitvector& selectedInstances = selection.selection(4);
    const bitvector& selectedElements = selection.selection(3);
    const bool instancesSelected = selectedInstances.any();
    if (!instancesSelected && !selectedElements.any())
        return true;

    const bitvector& listed = UsageTracker::getFixtureInstancesOfLayout(id);
    if (instancesSelected) {
        instances = listed;
        instances.resize(pixelMatrixInstanceBits);
        bitvector selected = selectedInstances;
        selected.resize(pixelMatrixInstanceBits);
        instances &= selected;
    }

    std::set<std::uint32_t> metFixtures;
    std::set<std::uint32_t> repeatedFixtures;
    std::set<std::uint32_t> takenElements;
    for (auto i = instances.find_first(); i != bitvector::npos; i = instances.find_next(i)) {
        PlacedInstance placed;
        bool keep = findPlacedInstance(static_cast<std::uint32_t>(i), placed) &&
                    placed.fixture->daliType() == Fixture::notDali;
        if (keep) {
            const auto& definitions = placed.model->elements();
            keep = std::any_of(definitions.begin(), definitions.end(),
                               [](const FixtureModelElement& e) { return e.hasParameter(0); });
        }
        if (!keep) {
            instances.reset(i);
            continue;
        }
        const std::uint32_t fixtureId = placed.instance->getFixtureId();
        if (!metFixtures.insert(fixtureId).second) {
            repeatedFixtures.insert(fixtureId);
            continue;
        }
        for (const std::uint32_t elementId : placed.fixture->elementIds())
            takenElements.insert(elementId);
    }

    bool ambiguous = false;
    if (listed.any()) {
        for (auto e = selectedElements.find_first(); e != bitvector::npos;
             e = selectedElements.find_next(e)) {
            const auto elementId = static_cast<std::uint32_t>(e);
            if (takenElements.count(elementId))
                continue;
            const auto element = Archive::findCurrentObject<FixtureElement>(elementId);
            if (!element)
                continue;
            bitvector ofFixture(listed.size());
            UsageTracker::getInstancesOfFixture(element->fixtureId(), ofFixture);
            ofFixture &= listed;
            const auto count = ofFixture.count();
            if (count == 1)
                elementInstances[elementId] = static_cast<std::uint32_t>(ofFixture.find_first());
            else if (count > 1)
                ambiguous = true;
        }
    }

    if ((!repeatedFixtures.empty() || ambiguous) && instancesSelected) {
        for (auto i = instances.find_first(); i != bitvector::npos; i = instances.find_next(i)) {
            const auto instance =
                Archive::findCurrentObject<FixtureInstance>(static_cast<std::uint32_t>(i));
            if (instance && repeatedFixtures.count(instance->getFixtureId()))
                instances.reset(i);
        }
    }
    return true;
}

bool fillPixelMatrix(PixelMatrix& matrix, const bitvector& instances,
                     const std::map<std::uint32_t, std::uint32_t>& elementInstances)
{
    // Every instance involved must exist and have a size: the pitch divides every position.
    std::map<std::uint32_t, PlacedInstance> placedInstances;
    std::uint32_t pitch = UINT_MAX;
    auto take = [&](std::uint32_t instanceId) {
        if (placedInstances.count(instanceId))
            return true;
        PlacedInstance placed;
        if (!findPlacedInstance(instanceId, placed))
            return false;
        pitch = std::min({pitch, std::uint32_t(placed.instance->getWidth()),
                          std::uint32_t(placed.instance->getHeight())});
        placedInstances.emplace(instanceId, placed);
        return true;
    };
    for (auto i = instances.find_first(); i != bitvector::npos; i = instances.find_next(i))
        if (!take(static_cast<std::uint32_t>(i)))
            return false;
    for (const auto& entry : elementInstances)
        if (!take(entry.second))
            return false;
    if (placedInstances.empty() || pitch == 0)
        return false;

    std::vector<PixmatFixtureInfo> cells;
    CellBounds bounds;
    for (auto i = instances.find_first(); i != bitvector::npos; i = instances.find_next(i)) {
        const PlacedInstance& placed = placedInstances.at(static_cast<std::uint32_t>(i));
        PixmatFixtureInfo cell(placed.instance->getFixtureId(), PixmatFixtureInfo::wholeFixture,
                               instanceCell(placed, pitch), placed.instance->getAngle());
        bounds.widen(cell.getPixels());
        cells.push_back(cell);
    }
    for (const auto& [elementId, instanceId] : elementInstances) {
        if (instanceId < instances.size() && instances.test(instanceId))
            continue;
        const PlacedInstance& placed = placedInstances.at(instanceId);
        const QPoint base = instanceCell(placed, pitch);
        PixmatFixtureInfo cell(placed.instance->getFixtureId(), elementId,
                               elementCell(placed, base, elementId), placed.instance->getAngle());
        bounds.widen(cell.getPixels());
        cells.push_back(cell);
    }
    if (bounds.minX > bounds.maxX)
        return false;

    for (PixmatFixtureInfo& cell : cells) {
        cell.position -= QPoint(bounds.minX, bounds.minY);
        cell.markDirty();
        matrix.addFixture(cell);
    }
    matrix.setSize(QSize(bounds.maxX - bounds.minX + 1, bounds.maxY - bounds.minY + 1));
    return true;
}

PixelMatrixCells removeFixturesFromPixelMatrix(const PixelMatrix& matrix, const bitvector& fixtures,
                                               const bitvector& elements,
                                               TimelineBuilder::OperationsMap& operations)
{
    const auto isSet = [](const bitvector& bits, std::uint32_t id) {
        return id < bits.size() && bits.test(id);
    };
    PixelMatrixCells removed;
    for (const auto& [key, cell] : matrix.fixtures()) {
        const bool goes = cell.isWholeFixture() ? isSet(fixtures, cell.fixtureId)
                                                : isSet(elements, cell.elementId);
        if (goes)
            removed.emplace(key, cell);
    }
    if (removed.empty())
        return removed;
    const auto writable = Archive::editObject<PixelMatrix>(matrix.id);
    for (const auto& entry : removed)
        writable->removeFixture(entry.first);
    collectTimelineOperations(pixelMatrixRowKey(matrix.id), operations, false);
    return removed;
}

void restorePixelMatrixCells(std::uint32_t pixelMatrixId, const PixelMatrixCells& cells,
                             TimelineBuilder::OperationsMap& operations)
{
    const auto writable = Archive::editObject<PixelMatrix>(pixelMatrixId);
    if (!writable)
        return;
    for (const auto& entry : cells)
        writable->addFixture(entry.second);
    collectTimelineOperations(pixelMatrixRowKey(pixelMatrixId), operations, false);
}

} // namespace PendaxOperations
