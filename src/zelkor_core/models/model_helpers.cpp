#include "zelkor_core/models/model_helpers.h"

namespace Zelkor {

void removeModelRows(const bitvector& rows,
                     std::function<void(unsigned first, unsigned last)> remover)
{
    std::size_t removed = 0;
    forEachRun(rows, [&](std::size_t first, std::size_t last) {
        remover(static_cast<unsigned>(first - removed), static_cast<unsigned>(last - removed));
        removed += last - first + 1;
    });
}

void forModelIndexes(
    QAbstractItemModel* model, const bitvector& rows, int firstColumn, int lastColumn,
    std::function<void(const QModelIndex& topLeft, const QModelIndex& bottomRight)> fn)
{
    if (!model || rows.none())
        return;
    if (lastColumn == -1)
        lastColumn = model->columnCount() - 1;
    if (firstColumn == -1)
        firstColumn = 0;
    forEachRun(rows, [&](std::size_t first, std::size_t last) {
        fn(model->index(static_cast<int>(first), firstColumn),
           model->index(static_cast<int>(last), lastColumn));
    });
}

namespace {

bool mayHaveChildren(const QModelIndex& index, const QAbstractItemModel* model)
{
    if (index.isValid() && (model->flags(index) & Qt::ItemNeverHasChildren))
        return false;
    return model->hasChildren(index);
}

void walk(const QAbstractItemModel* model, const QModelIndex& index, int depth,
          const std::function<void(const QModelIndex&, int)>& fn)
{
    if (index.isValid() && index.model() != model)
        return;
    if (index.isValid())
        fn(index, depth);
    if (!mayHaveChildren(index, model))
        return;
    const int rows = model->rowCount(index);
    const int columns = model->columnCount(index);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            walk(model, model->index(row, column, index), depth + 1, fn);
    }
}

} // namespace

void forEachModelIndex(const QAbstractItemModel* model,
                       const std::function<void(const QModelIndex& index, int depth)>& fn)
{
    if (model)
        walk(model, QModelIndex(), 0, fn);
}

void forEachChildIndex(const QModelIndex& parent, const QAbstractItemModel* model,
                       const std::function<void(const QModelIndex& index)>& fn)
{
    if (!model || (parent.isValid() && parent.model() != model))
        return;
    if (!mayHaveChildren(parent, model))
        return;
    const int rows = model->rowCount(parent);
    const int columns = model->columnCount(parent);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            fn(model->index(row, column, parent));
    }
}

} // namespace Zelkor
