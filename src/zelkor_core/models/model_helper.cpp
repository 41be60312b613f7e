#include "zelkor_core/models/model_helper.h"

#include "zelkor_core/models/model_helpers.h"

void ModelHelper::emitBatchedDataChanged(QAbstractItemModel* model, const bitvector& rows,
                                         int firstColumn, int lastColumn)
{
    Zelkor::forModelIndexes(model, rows, firstColumn, lastColumn,
                            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                                emitDataChanged(topLeft, bottomRight);
                            });
}
