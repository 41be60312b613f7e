#include "commands/fixture_sampler_edits.h"

#include "model/fixture_sampler_mapping.h"

#include "archive/archive_exception.h"
#include "archive/object_access.h"

#include <algorithm>
#include <cmath>

namespace FixtureSamplerEdits {

namespace {

bool relativelyEqual(double a, double b)
{
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

bool coordinateEqual(double a, double b)
{
    if (a == 0.0 || b == 0.0)
        return std::abs(a - b) <= 1e-12;
    return relativelyEqual(a, b);
}

} // namespace

bool exists(std::uint32_t samplerId)
{
    return bool(Archive::findObject<FixtureSampler>(samplerId));
}

Archive::ObjectPtr<FixtureSampler> edit(std::uint32_t samplerId)
{
    Archive::ObjectPtr<FixtureSampler> sampler = Archive::editObject<FixtureSampler>(samplerId);
    if (!sampler)
        throw Archive::archive_exception(Archive::ErrorCode::ObjectNotPresent, samplerId,
                                         getArrayIdForType<FixtureSampler>());
    return sampler;
}

void remap(std::uint32_t samplerId, TimelineBuilder::OperationsMap& rebuilds)
{
    FixtureSamplerMapping::updateSampler(samplerId, rebuilds);
}

bool samePosition(const QPointF& a, const QPointF& b)
{
    return coordinateEqual(a.x(), b.x()) && coordinateEqual(a.y(), b.y());
}

bool sameSize(const QSizeF& a, const QSizeF& b)
{
    return relativelyEqual(a.width(), b.width()) && relativelyEqual(a.height(), b.height());
}

} // namespace FixtureSamplerEdits
