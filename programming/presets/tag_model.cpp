#include "programming/presets/tag_model.h"

#include <algorithm>

namespace PresetTemplates {

TagModel::TagModel(QObject* parent) : QAbstractListModel(parent) {}

TagModel::~TagModel() = default;

void TagModel::setTags(const QStringList& tags)
{
    const bool hadChecks = hasCheckedTags();
    beginResetModel();
    m_items.clear();
    m_items.reserve(std::size_t(tags.size()));
    for (const QString& tag : tags)
        m_items.push_back({tag, Qt::Unchecked});
    endResetModel();
    if (hadChecks)
        emit checkedTagsChanged();
}

void TagModel::clearChecks()
{
    if (m_items.empty())
        return;
    for (Item& item : m_items)
        item.checkState = Qt::Unchecked;
    emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
    emit checkedTagsChanged();
}

bool TagModel::hasCheckedTags() const
{
    return std::any_of(m_items.begin(), m_items.end(),
                       [](const Item& item) { return item.checkState == Qt::Checked; });
}

bool TagModel::acceptsTags(const QStringList& tags) const
{
    return std::all_of(m_items.begin(), m_items.end(), [&tags](const Item& item) {
        return item.checkState != Qt::Checked || tags.contains(item.tag, Qt::CaseSensitive);
    });
}

int TagModel::rowCount(const QModelIndex&) const
{
    return int(m_items.size());
}

Qt::ItemFlags TagModel::flags(const QModelIndex& index) const
{
    return QAbstractListModel::flags(index) | Qt::ItemIsUserCheckable;
}

QVariant TagModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Item& item = m_items[std::size_t(index.row())];
    if (role == Qt::DisplayRole)
        return item.tag;
    if (role == Qt::CheckStateRole)
        return item.checkState;
    return {};
}

bool TagModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole)
        return QAbstractListModel::setData(index, value, role);
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    Item& item = m_items[std::size_t(index.row())];
    const int state = value.toInt() == Qt::Checked            ? Qt::Checked
                      : value.toInt() == Qt::PartiallyChecked ? Qt::PartiallyChecked
                                                              : Qt::Unchecked;
    if (state == item.checkState)
        return false;
    item.checkState = state;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit checkedTagsChanged();
    return true;
}

} // namespace PresetTemplates
