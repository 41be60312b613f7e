#include "model/pixel_occupancy.h"

#include "model/fixture.h"
#include "model/fixture_model.h"

#include "archive/object_access.h"

#include <algorithm>

namespace {

// One occupant a placement enters: its cell, its element and whether the element's definition
// is hidden.
struct PlacementOccupant
{
    QPoint cell;
    std::uint32_t elementId;
    bool hidden;
};

bool isHiddenElement(const Fixture& fixture, const FixtureModel& model, std::uint32_t elementId)
{
    const int index = fixture.indexOf(elementId);
    const auto& definitions = model.elements();
    return index >= 0 && std::size_t(index) < definitions.size() &&
           definitions[std::size_t(index)].hasFlag(FixtureModelElement::Hidden);
}

// The occupants of a placement in the fixture and model of the database (as the calling thread
// sees them, or committed); none when either is missing.
std::vector<PlacementOccupant> placementOccupants(const PixmatFixtureInfo& placement, int dbId,
                                                  bool current)
{
    const auto fixture =
        current ? Archive::ConstObjectPtr<Fixture>::findCurrent(placement.fixtureId, dbId)
                : Archive::ConstObjectPtr<Fixture>::find(placement.fixtureId, dbId);
    if (!fixture)
        return {};
    const std::uint32_t modelId = fixture->fixtureModelId();
    const auto model = current ? Archive::ConstObjectPtr<FixtureModel>::findCurrent(modelId, dbId)
                               : Archive::ConstObjectPtr<FixtureModel>::find(modelId, dbId);
    if (!model)
        return {};
    if (!placement.isWholeFixture())
        return {{placement.position, placement.elementId,
                 isHiddenElement(*fixture, *model, placement.elementId)}};
    const std::vector<QPoint>& cells = placement.getPixels(dbId);
    const std::vector<std::uint32_t>& visible = fixture->visibleElementIds();
    std::vector<PlacementOccupant> occupants;
    for (std::size_t i = 0; i < std::min(cells.size(), visible.size()); ++i)
        occupants.push_back({cells[i], visible[i], isHiddenElement(*fixture, *model, visible[i])});
    return occupants;
}

} // namespace

bool PixelOccupancy::isInside(const QPoint& cell) const
{
    return cell.x() >= 0 && cell.x() < m_bounds.width() && cell.y() >= 0 &&
           cell.y() < m_bounds.height();
}

void PixelOccupancy::clear()
{
    m_inside.clear();
    m_outside.clear();
    m_bounds = QSize(-1, -1);
    m_hiddenCount = 0;
}

void PixelOccupancy::rebuild(const QSize& size, const Placements& placements, int dbId,
                             const ElementFilter& filter)
{
    clear();
    m_bounds = size;
    for (const auto& entry : placements)
        add(entry.second, dbId, filter);
}

void PixelOccupancy::append(const QPoint& cell, const PixelOccupant& occupant)
{
    (isInside(cell) ? m_inside : m_outside)[cell].push_back(occupant);
}

bool PixelOccupancy::removeOccupant(const QPoint& cell, const PixelOccupant& occupant)
{
    Cells& cells = isInside(cell) ? m_inside : m_outside;
    const auto found = cells.find(cell);
    if (found == cells.end())
        return false;
    auto& list = found->second;
    const auto at = std::find(list.begin(), list.end(), occupant);
    if (at == list.end())
        return false;
    list.erase(at);
    if (list.empty())
        cells.erase(found);
    return true;
}

void PixelOccupancy::add(const PixmatFixtureInfo& placement, int dbId, const ElementFilter& filter)
{
    for (const PlacementOccupant& occupant : placementOccupants(placement, dbId, true)) {
        if (filter && !filter(occupant.elementId))
            continue;
        append(occupant.cell, {placement.fixtureId, occupant.elementId});
        if (occupant.hidden)
            ++m_hiddenCount;
    }
}

void PixelOccupancy::remove(const PixmatFixtureInfo& placement)
{
    for (const PlacementOccupant& occupant : placementOccupants(placement, 0, true))
        if (removeOccupant(occupant.cell, {placement.fixtureId, occupant.elementId}) &&
            occupant.hidden)
            --m_hiddenCount;
}

void PixelOccupancy::move(const PixmatFixtureInfo& placement, const QPoint& offset)
{
    std::vector<std::pair<QPoint, std::uint32_t>> moving;
    if (!placement.isWholeFixture()) {
        moving.emplace_back(placement.position, placement.elementId);
    } else {
        for (const PlacementOccupant& occupant : placementOccupants(placement, 0, false))
            moving.emplace_back(occupant.cell, occupant.elementId);
    }
    // Only what is in the occupancy moves: an element a filter kept out stays out.
    for (const auto& [cell, elementId] : moving) {
        const PixelOccupant occupant{placement.fixtureId, elementId};
        if (removeOccupant(cell, occupant))
            append(cell + offset, occupant);
    }
}

void PixelOccupancy::resize(const QSize& size)
{
    m_bounds = size;
    Cells inside;
    Cells outside;
    for (Cells* cells : {&m_inside, &m_outside})
        for (auto& entry : *cells) {
            auto& target = (isInside(entry.first) ? inside : outside)[entry.first];
            target.insert(target.end(), entry.second.begin(), entry.second.end());
        }
    m_inside = std::move(inside);
    m_outside = std::move(outside);
}
