#include "zelkor_core/app/archive_object_model.h"

#include "zelkor_core/models/model_helpers.h"

#include <QAbstractProxyModel>
#include <set>
#include <vector>

ArchiveObjectModel::ArchiveObjectModel(QObject* parent) : QAbstractListModel(parent) {}

ArchiveObjectModel::~ArchiveObjectModel() = default;

int ArchiveObjectModel::rowCount(const QModelIndex& parent) const
{
    // A list: rows under a row would make views descend without end.
    if (parent.isValid())
        return 0;
    return static_cast<int>(m_rows.size());
}

QVariant ArchiveObjectModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this || index.row() < 0 || index.row() >= rowCount() ||
        index.column() < 0)
        return QVariant();
    const Row& row = m_rows[static_cast<std::size_t>(index.row())];
    if (role == ObjectIdRole)
        return QVariant::fromValue(static_cast<uint>(row.id));
    if (role == Qt::DisplayRole && index.column() == 0)
        return row.name;
    return QVariant();
}

QVariant ArchiveObjectModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return tr("Name");
    return QVariant();
}

QHash<int, QByteArray> ArchiveObjectModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(ObjectIdRole, QByteArrayLiteral("objectId"));
    return names;
}

int ArchiveObjectModel::rowForObjectId(Archive::ObjectId id) const
{
    const auto& byId = m_rows.get<ById>();
    auto found = byId.find(id);
    if (found == byId.end())
        return -1;
    return static_cast<int>(m_rows.project<0>(found) - m_rows.begin());
}

QModelIndex ArchiveObjectModel::indexForObjectId(const QAbstractItemModel* model,
                                                 Archive::ObjectId id)
{
    if (auto* objects = qobject_cast<const ArchiveObjectModel*>(model)) {
        const int row = objects->rowForObjectId(id);
        return row < 0 ? QModelIndex() : objects->index(row, 0);
    }
    if (auto* proxy = qobject_cast<const QAbstractProxyModel*>(model)) {
        const QModelIndex source = indexForObjectId(proxy->sourceModel(), id);
        return source.isValid() ? proxy->mapFromSource(source) : QModelIndex();
    }
    return QModelIndex();
}

int ArchiveObjectModel::proxyRowForObjectId(const QAbstractProxyModel* proxy, Archive::ObjectId id)
{
    auto* objects = proxy ? qobject_cast<const ArchiveObjectModel*>(proxy->sourceModel()) : nullptr;
    if (!objects)
        return -1;
    const int row = objects->rowForObjectId(id);
    if (row < 0)
        return -1;
    const QModelIndex mapped = proxy->mapFromSource(objects->index(row, 0));
    return mapped.isValid() ? mapped.row() : -1;
}

const ArchiveObjectModel::Row* ArchiveObjectModel::rowAt(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_rows.size())
        return nullptr;
    return &m_rows[static_cast<std::size_t>(row)];
}

void ArchiveObjectModel::resetRows(std::list<Row>& rows, bool keepExisting)
{
    beginResetModel();
    if (!keepExisting)
        m_rows.clear();
    for (Row& row : rows) {
        if (rowForObjectId(row.id) < 0) {
            row.sequence = row.object.sequence;
            m_rows.push_back(std::move(row));
        }
    }
    endResetModel();
}

void ArchiveObjectModel::setRowName(int row, const QString& name)
{
    if (row >= 0 && std::size_t(row) < m_rows.size())
        m_rows.modify(m_rows.begin() + row, [&](Row& entry) { entry.name = name; });
}

void ArchiveObjectModel::removeRows(const bitvector& rows)
{
    Zelkor::removeModelRows(rows, [this](unsigned first, unsigned last) {
        if (last >= m_rows.size())
            return;
        beginRemoveRows(QModelIndex(), static_cast<int>(first), static_cast<int>(last));
        m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
        endRemoveRows();
    });
}

void ArchiveObjectModel::appendRows(std::list<Row>& rows)
{
    // An id that is listed already (or twice in the list) would break the id index and the
    // announced row count, so such rows are left out.
    std::vector<Row*> accepted;
    std::set<Archive::ObjectId> seen;
    for (Row& row : rows) {
        if (rowForObjectId(row.id) < 0 && seen.insert(row.id).second)
            accepted.push_back(&row);
    }
    if (accepted.empty())
        return;
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(accepted.size()) - 1);
    for (Row* row : accepted) {
        row->sequence = row->object.sequence;
        m_rows.push_back(std::move(*row));
    }
    endInsertRows();
}

void ArchiveObjectModel::applyArrayChange(const Archive::ArrayChangeSignal& change,
                                          const NameOf& nameOf, const ShouldNotify& shouldNotify)
{
    bitvector removals(m_rows.size());
    std::list<Row> added;
    if (change.changes && !change.changes->empty()) {
        emit rowChangesAboutToBeApplied();
        for (const Archive::ArrayObjectChange& entry : *change.changes) {
            if (!entry.oldVersion.holdsObject()) {
                if (entry.newVersion.holdsObject())
                    added.push_back(Row{entry.objectId, nameOf(entry.objectId), entry.newVersion});
            } else if (!entry.newVersion.holdsObject()) {
                const int row = rowForObjectId(entry.objectId);
                if (row >= 0)
                    removals.set(static_cast<std::size_t>(row));
            } else {
                changeRow(entry.objectId, entry.oldVersion, entry.newVersion, nameOf, shouldNotify);
            }
        }
        emit rowChangesApplied();
    }
    removeRows(removals);
    appendRows(added);
}

void ArchiveObjectModel::changeRow(Archive::ObjectId id, const ObjectSlot& oldVersion,
                                   const ObjectSlot& newVersion, const NameOf& nameOf,
                                   const ShouldNotify& shouldNotify)
{
    const int row = rowForObjectId(id);
    if (row < 0)
        return;
    const QString name = nameOf(id);
    m_rows.modify(m_rows.begin() + row, [&](Row& entry) {
        entry.name = name;
        entry.object = newVersion;
        entry.sequence = newVersion.sequence;
    });
    if (shouldNotify && !shouldNotify(oldVersion, newVersion))
        return;
    const int lastColumn = static_cast<const QAbstractItemModel*>(this)->columnCount() - 1;
    emit dataChanged(index(row, 0), index(row, lastColumn), {});
}

void ArchiveObjectModel::clearRows()
{
    std::list<Row> none;
    resetRows(none, false);
}

void ArchiveObjectModel::emitAllRowsChanged(int role)
{
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {role});
}
