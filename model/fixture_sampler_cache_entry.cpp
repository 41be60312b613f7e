#include "model/fixture_sampler_cache_entry.h"

#include "model/fixture_sampler_mapping.h"
#include "model/fixture_sampler_usage_access.h"

#include <QPolygonF>
#include <QRectF>
#include <QTransform>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The default grid of a sampler without fixtures.
constexpr std::uint16_t emptySamplerCells = 32;

// The pitch the grid is laid at: cells drawn without size count as one unit wide, so that
// the grid never gets a zero size (its transform divides by the size).
std::uint32_t samplerPitch(std::uint32_t pitch)
{
    return std::max<std::uint32_t>(pitch, 1);
}

// Cells along one axis: the rounded extent in whole pitches, plus the cell of the first
// fixture, at most what the 16-bit count holds (an extent that is not a number gives one).
std::uint16_t samplerCellCount(double extent, std::uint32_t pitch)
{
    const double cells = std::floor(std::round(extent) / double(pitch)) + 1.0;
    return std::isnan(cells) ? 1 : std::uint16_t(std::clamp(cells, 1.0, 65535.0));
}

} // namespace

FixtureSamplerCacheEntry::FixtureSamplerCacheEntry(std::uint32_t samplerId)
{
    if (const FixtureSamplerUsageAccess* usage = FixtureSamplerMapping::usage())
        m_owner = usage->findPixelMatrixOwner(samplerId);
    if (ownerId() != 0xFFFFFFFFu) {
        if (ownerKind() == spaceGroupOwner) {
            addGroup(ownerId());
        } else if (ownerKind() == spaceOwner) {
            std::set<std::uint32_t> visited;
            addSpaceTree(ownerId(), QPointF(), visited);
        }
    }
    computeDefaults();
}

void FixtureSamplerCacheEntry::addGroup(std::uint32_t groupId)
{
    for (const SampledFixture& fixture : FixtureSamplerMapping::groupFixtureRecords(groupId))
        append(fixture);
}

void FixtureSamplerCacheEntry::addSpace(std::uint32_t spaceId, const QPointF& offset)
{
    for (SampledFixture fixture : FixtureSamplerMapping::spaceFixtureRecords(spaceId)) {
        fixture.position += offset;
        append(fixture);
    }
}

void FixtureSamplerCacheEntry::addSpaceTree(std::uint32_t spaceId, const QPointF& offset,
                                            std::set<std::uint32_t>& visited)
{
    if (!visited.insert(spaceId).second)
        return;
    addSpace(spaceId, offset);
    const FixtureSamplerUsageAccess* usage = FixtureSamplerMapping::usage();
    if (usage == nullptr)
        return;
    const auto children = usage->getSubSpaces(spaceId, 0, false);
    for (auto child = children.find_first(); child != children.npos;
         child = children.find_next(child)) {
        const auto space = usage->findSpaceByNumber(std::uint32_t(child));
        if (space)
            addSpaceTree(std::uint32_t(child), offset + space->getLocation().position, visited);
    }
}

void FixtureSamplerCacheEntry::append(const SampledFixture& fixture)
{
    m_fixtures.push_back(fixture);
    m_smallestCellWidth = std::min(m_smallestCellWidth, fixture.cellWidth);
    m_smallestCellHeight = std::min(m_smallestCellHeight, fixture.cellHeight);
    if (m_angleState == NoFixture) {
        m_commonAngle = fixture.angle;
        m_angleState = CommonAngle;
    } else if (m_angleState == CommonAngle && fixture.angle != m_commonAngle) {
        m_angleState = MixedAngles;
    }
}

void FixtureSamplerCacheEntry::computeDefaults()
{
    // With one common angle the footprints are boxed in the frame turned by it; otherwise the
    // turned footprints are boxed on the plan's own axes.
    const bool common = m_angleState == CommonAngle;
    const double angle = common ? double(m_commonAngle) : 0.0;
    QTransform toFrame;
    toFrame.rotate(-angle);
    double minX = std::numeric_limits<double>::infinity(), minY = minX;
    double maxX = -minX, maxY = -minX;
    bool boxed = false;
    for (const SampledFixture& fixture : m_fixtures) {
        for (const QPointF& corner : FixtureSamplerMapping::fixtureFootprint(fixture)) {
            const QPointF p = toFrame.map(corner);
            minX = std::min(minX, p.x());
            maxX = std::max(maxX, p.x());
            minY = std::min(minY, p.y());
            maxY = std::max(maxY, p.y());
            boxed = true;
        }
    }
    if (!boxed) {
        computeEmptyDefaults();
        return;
    }
    const std::uint32_t smallest = std::min(m_smallestCellWidth, m_smallestCellHeight);
    const std::uint32_t pitchX = samplerPitch(common ? m_smallestCellWidth : smallest);
    const std::uint32_t pitchY = samplerPitch(common ? m_smallestCellHeight : smallest);
    const std::uint16_t columns = samplerCellCount(maxX - minX, pitchX);
    const std::uint16_t rows = samplerCellCount(maxY - minY, pitchY);
    QTransform fromFrame;
    fromFrame.rotate(angle);
    const QPointF centre = fromFrame.map(QPointF((minX + maxX) / 2.0, (minY + maxY) / 2.0));
    m_defaultGeometry = FixtureSamplerGeometry(
        centre, QSizeF(double(columns) * pitchX, double(rows) * pitchY), angle);
    m_defaultGrid = FixtureSampler::Grid{rows, columns};
}

void FixtureSamplerCacheEntry::computeEmptyDefaults()
{
    m_defaultGeometry = FixtureSamplerGeometry();
    if (ownerKind() == spaceOwner && ownerId() != 0xFFFFFFFFu) {
        const FixtureSamplerUsageAccess* usage = FixtureSamplerMapping::usage();
        const auto space =
            usage ? usage->findSpaceByNumber(ownerId()) : Archive::ConstObjectPtr<Space>();
        if (space) {
            const std::vector<QPointF>& outline = space->getOutline();
            const QRectF bounds =
                QPolygonF(QVector<QPointF>(outline.begin(), outline.end())).boundingRect();
            m_defaultGeometry.centre = bounds.center();
            m_defaultGeometry.size = bounds.size();
        }
    }
    m_defaultGrid = FixtureSampler::Grid{emptySamplerCells, emptySamplerCells};
}
