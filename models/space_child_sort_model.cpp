#include "models/space_child_sort_model.h"

#include "zelkor_core/app/archive_object_model.h"

#include <QAbstractProxyModel>
#include <algorithm>

namespace {

std::int32_t sortSignedKey(const QModelIndex& index, int role)
{
    const QVariant value = index.data(role);
    return value.isValid() ? std::int32_t(value.toUInt()) : -1;
}

} // namespace

SpaceChildSortModel::SpaceChildSortModel(QObject* parent) : QSortFilterProxyModel(parent) {}

void SpaceChildSortModel::replaceRole(int& current, int role)
{
    if (current == role)
        return;
    current = role;
    forgetAll();
    invalidate();
}

void SpaceChildSortModel::setPrimaryRole(int role)
{
    replaceRole(m_primaryRole, role);
}

void SpaceChildSortModel::setSecondaryRole(int role)
{
    replaceRole(m_secondaryRole, role);
}

void SpaceChildSortModel::setTertiaryRole(int role)
{
    replaceRole(m_tertiaryRole, role);
}

void SpaceChildSortModel::setSourceModel(QAbstractItemModel* source)
{
    for (const QMetaObject::Connection& connection : m_sourceConnections)
        disconnect(connection);
    m_sourceConnections.clear();
    if (m_runDepth > 0) {
        m_runDepth = 1;
        endRowChangeRun();
    }
    forgetAll();
    // Made before the base class connects, so the store is current when the sort reacts.
    if (source) {
        const auto forget = [this] { forgetAll(); };
        m_sourceConnections = {
            connect(source, &QAbstractItemModel::dataChanged, this,
                    &SpaceChildSortModel::forgetRows),
            connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this, forget),
            connect(source, &QAbstractItemModel::rowsInserted, this, forget),
            connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this, forget),
            connect(source, &QAbstractItemModel::rowsRemoved, this, forget),
            connect(source, &QAbstractItemModel::rowsAboutToBeMoved, this, forget),
            connect(source, &QAbstractItemModel::rowsMoved, this, forget),
            connect(source, &QAbstractItemModel::columnsInserted, this, forget),
            connect(source, &QAbstractItemModel::columnsRemoved, this, forget),
            connect(source, &QAbstractItemModel::columnsMoved, this, forget),
            connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, forget),
            connect(source, &QAbstractItemModel::layoutChanged, this, forget),
            connect(source, &QAbstractItemModel::modelAboutToBeReset, this, forget),
            connect(source, &QAbstractItemModel::modelReset, this, forget),
        };
        connectRowChangeRuns(source);
    }
    QSortFilterProxyModel::setSourceModel(source);
}

void SpaceChildSortModel::connectRowChangeRuns(QAbstractItemModel* source)
{
    for (QAbstractItemModel* model = source; model;) {
        if (auto* rows = qobject_cast<ArchiveObjectModel*>(model)) {
            m_sourceConnections.push_back(connect(rows,
                                                  &ArchiveObjectModel::rowChangesAboutToBeApplied,
                                                  this, &SpaceChildSortModel::beginRowChangeRun));
            m_sourceConnections.push_back(connect(rows, &ArchiveObjectModel::rowChangesApplied,
                                                  this, &SpaceChildSortModel::endRowChangeRun));
            return;
        }
        auto* proxy = qobject_cast<QAbstractProxyModel*>(model);
        model = proxy ? proxy->sourceModel() : nullptr;
    }
}

void SpaceChildSortModel::beginRowChangeRun()
{
    ++m_runDepth;
}

void SpaceChildSortModel::endRowChangeRun()
{
    if (m_runDepth == 0 || --m_runDepth > 0 || !m_sortDeferred)
        return;
    m_sortDeferred = false;
    // Turning the dynamic sort back on sorts every row once.
    setDynamicSortFilter(true);
}

void SpaceChildSortModel::sort(int column, Qt::SortOrder order)
{
    forgetAll();
    QSortFilterProxyModel::sort(column, order);
}

void SpaceChildSortModel::forgetRows(const QModelIndex& from, const QModelIndex& to)
{
    if (from.parent().isValid())
        return;
    // Connected before the base class, so the change reaches it as a plain change.
    if (m_runDepth > 0 && !m_sortDeferred && dynamicSortFilter()) {
        m_sortDeferred = true;
        setDynamicSortFilter(false);
    }
    const std::size_t last = std::min(std::size_t(std::max(to.row() + 1, 0)), m_keys.size());
    for (std::size_t row = std::size_t(std::max(from.row(), 0)); row < last; ++row)
        m_keys[row].known = false;
}

void SpaceChildSortModel::forgetAll()
{
    m_keys.clear();
}

SpaceChildSortModel::SortKeys SpaceChildSortModel::readKeys(const QModelIndex& index) const
{
    SortKeys keys;
    keys.first = sortSignedKey(index, m_primaryRole);
    if (m_secondaryRole != -1)
        keys.second = index.data(m_secondaryRole).toUInt();
    keys.third = index.data(m_tertiaryRole).toUInt();
    keys.known = true;
    return keys;
}

SpaceChildSortModel::SortKeys SpaceChildSortModel::keysOf(const QModelIndex& index) const
{
    if (index.column() != 0 || index.model() != sourceModel() || index.parent().isValid())
        return readKeys(index);
    const auto row = std::size_t(index.row());
    if (row >= m_keys.size())
        m_keys.resize(row + 1);
    SortKeys& keys = m_keys[row];
    if (!keys.known)
        keys = readKeys(index);
    return keys;
}

bool SpaceChildSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const SortKeys leftKeys = keysOf(left);
    const SortKeys rightKeys = keysOf(right);
    if (leftKeys.first != rightKeys.first)
        return leftKeys.first < rightKeys.first;
    if (m_secondaryRole != -1 && leftKeys.second != rightKeys.second)
        return leftKeys.second < rightKeys.second;
    if (leftKeys.third != rightKeys.third)
        return leftKeys.third < rightKeys.third;
    return QSortFilterProxyModel::lessThan(left, right);
}
