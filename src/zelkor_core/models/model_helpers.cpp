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

// Calls fn for each child index of parent, rows then columns, unless parent is flagged as never
// having children or the model says it has none.
void visitChildren(const QAbstractItemModel* model, const QModelIndex& parent,
                   const std::function<void(const QModelIndex&)>& fn)
{
    if (parent.isValid() && (model->flags(parent) & Qt::ItemNeverHasChildren))
        return;
    if (!model->hasChildren(parent))
        return;
    const int rows = model->rowCount(parent);
    const int columns = model->columnCount(parent);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            fn(model->index(row, column, parent));
    }
}

void walk(const QAbstractItemModel* model, const QModelIndex& index, int depth,
          const std::function<void(const QModelIndex&, int)>& fn)
{
    if (index.isValid() && index.model() != model)
        return;
    if (index.isValid())
        fn(index, depth);
    visitChildren(model, index,
                  [&](const QModelIndex& child) { walk(model, child, depth + 1, fn); });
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
    if (model && (!parent.isValid() || parent.model() == model))
        visitChildren(model, parent, fn);
}

} // namespace Zelkor
