#include "zelkor_core/app/selection_model_bridge.h"

#include "zelkor_core/app/selection_manager.h"

#include <map>

namespace {

// Gathers the rows of the shown objects of a change set, per parent index.
class RowCollector : public IdChangeSet::Visitor
{
public:
    using Wants = std::function<bool(Archive::ArrayId)>;
    using Locate = std::function<QModelIndex(Archive::ArrayId, Archive::ObjectId)>;

    RowCollector(Wants wants, Locate locate)
        : m_wants(std::move(wants)), m_locate(std::move(locate))
    {
    }

    bool wantsArray(Archive::ArrayId arrayId) override { return m_wants(arrayId); }
    void visitId(Archive::ArrayId arrayId, Archive::ObjectId objectId) override
    {
        const QModelIndex index = m_locate(arrayId, objectId);
        if (index.isValid())
            Zelkor::setBit(rows[index.parent()], static_cast<std::size_t>(index.row()), true);
    }

    std::map<QModelIndex, bitvector> rows;

private:
    Wants m_wants;
    Locate m_locate;
};

// A guard flag that is set for the lifetime of the scope.
class UpdatingScope
{
public:
    explicit UpdatingScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~UpdatingScope() { m_flag = false; }

private:
    bool& m_flag;
};

} // namespace

void SelectionModelBridge::buildItemSelection(const QModelIndex& parent, const bitvector& rows,
                                              QItemSelection& selection) const
{
    const QAbstractItemModel* itemModel = model();
    if (!itemModel)
        return;
    Zelkor::forEachRun(rows, [&](std::size_t first, std::size_t last) {
        selection.select(itemModel->index(static_cast<int>(first), 0, parent),
                         itemModel->index(static_cast<int>(last), 0, parent));
    });
}

void SelectionModelBridge::select(const QModelIndex& index,
                                  QItemSelectionModel::SelectionFlags command)
{
    if (m_updating || command == QItemSelectionModel::NoUpdate) {
        QItemSelectionModel::select(index, command);
        return;
    }
    // The guard stays up through the base call, which selects through the range form.
    UpdatingScope scope(m_updating);
    int mode = SelectionManager::Deselect;
    if (command & QItemSelectionModel::Select)
        mode = SelectionManager::Select;
    else if ((command & QItemSelectionModel::Toggle) && !isSelected(index))
        mode = SelectionManager::Select;
    if (command & QItemSelectionModel::Clear)
        mode |= SelectionManager::Clear;
    applyIndex(index, mode);
    QItemSelectionModel::select(index, command);
}

void SelectionModelBridge::select(const QItemSelection& selection,
                                  QItemSelectionModel::SelectionFlags command)
{
    if (m_updating || command == QItemSelectionModel::NoUpdate || !model()) {
        QItemSelectionModel::select(selection, command);
        return;
    }
    UpdatingScope scope(m_updating);
    int mode = (command & QItemSelectionModel::Select) ? SelectionManager::Select
                                                       : SelectionManager::Deselect;
    if (command & QItemSelectionModel::Clear)
        mode |= SelectionManager::Clear;
    bitvector rows(static_cast<std::size_t>(std::max(0, model()->rowCount())));
    beginCollect();
    QModelIndex parent;
    for (const QModelIndex& index : selection.indexes()) {
        if (!parent.isValid()) {
            parent = index.parent();
        } else if (!index.model() || index.parent() != parent) {
            rows.reset();
            break;
        }
        // Rows beyond the root's row count (nested rows) have no bit and are left out.
        if (collectIndex(index))
            Zelkor::setBit(rows, static_cast<std::size_t>(index.row()), false);
    }
    QItemSelection rebuilt;
    buildItemSelection(parent, rows, rebuilt);
    commitCollected(mode);
    if (mode & SelectionManager::Clear)
        command |= QItemSelectionModel::Clear;
    QItemSelectionModel::select(rebuilt, command);
}

void SelectionModelBridge::clear()
{
    if (!m_updating) {
        UpdatingScope scope(m_updating);
        clearManagerSelection();
    }
    QItemSelectionModel::clear();
}

void SelectionModelBridge::onSelectionChanged(const IdChangeSet& deselected,
                                              const IdChangeSet& selected)
{
    if (m_updating)
        return;
    UpdatingScope scope(m_updating);
    applyChanges(deselected, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    applyChanges(selected, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void SelectionModelBridge::applyChanges(const IdChangeSet& changes,
                                        QItemSelectionModel::SelectionFlags command)
{
    RowCollector collector([this](Archive::ArrayId arrayId) { return handlesArray(arrayId); },
                           [this](Archive::ArrayId arrayId, Archive::ObjectId objectId) {
                               return indexForObject(arrayId, objectId);
                           });
    changes.accept(collector);
    for (const auto& [parent, rows] : collector.rows) {
        QItemSelection ranges;
        buildItemSelection(parent, rows, ranges);
        select(ranges, command);
    }
}
