// Fixture samplers (typed array 49) and pixel matrices (typed array 8), which every group made by
// the group command and every space owns under one shared id: the sampler's creation under its
// matrix's id and the list operations that remove and restore both kinds for undo. Main thread,
// inside the caller's open edit transaction; database errors pass to the caller.
#pragma once

#include "model/fixture_sampler.h"
#include "model/pixel_matrix.h"

#include "archive/object_access.h"

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>
#include <vector>

namespace PendaxOperations {

// Removed objects in ascending id order; an id without an object leaves a null handle.
using FixtureSamplerUndoList = std::vector<Archive::ConstObjectPtr<FixtureSampler>>;
using PixelMatrixUndoList = std::vector<Archive::ConstObjectPtr<PixelMatrix>>;

// Adds an empty fixture sampler under exactly the id (that of its pixel matrix).
void createFixtureSampler(std::uint32_t id);

// Removes each fixture sampler whose bit is set, dropping its cached geometry.
FixtureSamplerUndoList deleteFixtureSamplers(const bitvector& ids);
Archive::ConstObjectPtr<FixtureSampler> deleteFixtureSampler(std::uint32_t id);
// Puts each one back under its id, in list order; null handles are skipped.
void restoreFixtureSamplers(const FixtureSamplerUndoList& removed);

PixelMatrixUndoList deletePixelMatrices(const bitvector& ids);
Archive::ConstObjectPtr<PixelMatrix> deletePixelMatrix(std::uint32_t id);
void restorePixelMatrices(const PixelMatrixUndoList& removed);

} // namespace PendaxOperations
