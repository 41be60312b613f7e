// Second base of models that announce changes of many rows at once: one dataChanged per run of
// consecutive rows instead of one per row.
#pragma once

#include "zelkor_core/containers/bitvector.h"

#include <QModelIndex>

class QAbstractItemModel;

class ModelHelper
{
public:
    // Emits the model's dataChanged(topLeft, bottomRight) with an empty role list.
    virtual void emitDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight) = 0;

    // One emitDataChanged per run of set top-level rows, from firstColumn to lastColumn (-1: the
    // first or the last column).
    void emitBatchedDataChanged(QAbstractItemModel* model, const bitvector& rows, int firstColumn,
                                int lastColumn);

protected:
    ~ModelHelper() = default;
};
