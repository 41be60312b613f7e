// Free helpers for item models: row runs of an id set for batched model signals, and walks over a
// model's indexes.
#pragma once

#include "zelkor_core/containers/bitvector.h"

#include <QAbstractItemModel>
#include <functional>

namespace Zelkor {

// Calls remover(first, last) once per run of set rows, lowest run first, with row numbers that
// are current after the removals before it.
void removeModelRows(const bitvector& rows,
                     std::function<void(unsigned first, unsigned last)> remover);

// Calls fn(topLeft, bottomRight) once per run of set top-level rows, from firstColumn to
// lastColumn (-1: the first or the last column).
void forModelIndexes(
    QAbstractItemModel* model, const bitvector& rows, int firstColumn, int lastColumn,
    std::function<void(const QModelIndex& topLeft, const QModelIndex& bottomRight)> fn);

// Depth-first walk over every index of the model, every column included; top-level indexes
// have depth 1.
void forEachModelIndex(const QAbstractItemModel* model,
                       const std::function<void(const QModelIndex& index, int depth)>& fn);

// Calls fn for each child index of parent, rows then columns, one level only.
void forEachChildIndex(const QModelIndex& parent, const QAbstractItemModel* model,
                       const std::function<void(const QModelIndex& index)>& fn);

} // namespace Zelkor
