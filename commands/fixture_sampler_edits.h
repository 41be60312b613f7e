// What the fixture sampler commands share: the writable sampler of a step (a sampler that has
// gone since the command was made fails the step, which is rolled back and reported), the
// no-op tests of positions and sizes, and the remapping after every change.
#pragma once

#include "model/fixture_sampler.h"
#include "model/programming/timeline_builder_operations.h"

#include "archive/object_access.h"

#include <QPointF>
#include <QSizeF>

#include <cstdint>

namespace FixtureSamplerEdits {

// Whether the committed sampler exists.
bool exists(std::uint32_t samplerId);
// The sampler inside the open transaction; throws archive_exception ObjectNotPresent when it
// is gone.
Archive::ObjectPtr<FixtureSampler> edit(std::uint32_t samplerId);
// Recomputes the sampler's placements into its pixel matrix, recording the rebuilds.
void remap(std::uint32_t samplerId, TimelineBuilder::OperationsMap& rebuilds);

// Equal within 10^-12 relative; against a zero within 10^-12 absolute.
bool samePosition(const QPointF& a, const QPointF& b);
// Equal within 10^-12 relative, with no special case for a zero.
bool sameSize(const QSizeF& a, const QSizeF& b);

} // namespace FixtureSamplerEdits
