// The contents of pixel matrices: filling a matrix from the selected fixtures, and taking the
// cells of deleted fixtures and elements out (and back in on undo). The fixture clean-up removes
// and restores the cells; the pixel-matrix commands fill. Everything runs on the main thread
// inside the caller's edit transaction.
#pragma once

#include "model/pixel_matrix.h"
#include "model/pixmat_fixture_info.h"
#include "model/programming/timeline_builder_operations.h"

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>
#include <map>

class PixelMatrix;
class SelectionManager;

namespace PendaxOperations {

// Removed cells by key, complete copies.
using PixelMatrixCells = std::map<PixmatFixtureInfo::Key, PixmatFixtureInfo>;

// Fills the instance set (4000 bits) and the element map (element id -> instance id) from the
// selection, restricted to the instances the usage records list under the id. Always true.
bool collectPixelMatrixSelection(std::uint32_t id, const SelectionManager& selection,
                                 bitvector& instances,
                                 std::map<std::uint32_t, std::uint32_t>& elementInstances);
// Places one cell per instance of the set (the whole fixture) and one per listed element, and
// sizes the matrix to its cells. Leaves the matrix unchanged and answers false when there is no
// instance, one is missing, or a width or height of 0 would give no grid pitch.
bool fillPixelMatrix(PixelMatrix& matrix, const bitvector& instances,
                     const std::map<std::uint32_t, std::uint32_t>& elementInstances);
// Takes out the whole-fixture cells of the fixtures and the element cells of the elements; the
// matrix is edited (and its rows collected for rebuild) only when something goes.
PixelMatrixCells removeFixturesFromPixelMatrix(const PixelMatrix& matrix, const bitvector& fixtures,
                                               const bitvector& elements,
                                               TimelineBuilder::OperationsMap& operations);
void restorePixelMatrixCells(std::uint32_t pixelMatrixId, const PixelMatrixCells& cells,
                             TimelineBuilder::OperationsMap& operations);

} // namespace PendaxOperations
