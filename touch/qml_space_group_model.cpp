#include "touch/qml_space_group_model.h"

#include "touch/qml_group_object_model.h"
#include "touch/qml_group_sort_filter_model.h"
#include "touch/qml_role_names.h"
#include "touch/qml_space.h"
#include "touch/qml_space_object_model.h"

#include <algorithm>

namespace Touch {
namespace V1 {

namespace {

constexpr int isSpaceRole = 269;

// A space role as the group wrapper numbers it; -1 for what a group does not have.
int groupRole(int spaceRole)
{
    switch (spaceRole) {
    case 0:
    case 257:
    case 258:
        return spaceRole;
    case 260:
        return 259;
    case 263:
        return 260;
    case 266:
    case 267:
    case 268:
        return spaceRole - 5;
    default:
        return -1;
    }
}

} // namespace

QmlSpaceGroupModel::QmlSpaceGroupModel(QObject* parent) : QAbstractListModel(parent)
{
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(this, signal, this, &QmlSpaceGroupModel::modelChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &QmlSpaceGroupModel::modelChanged);
}

template <class T> void QmlSpaceGroupModel::setAndRebuild(T& field, const T& value)
{
    if (field == value)
        return;
    field = value;
    rebuild();
}

void QmlSpaceGroupModel::setSpaceSortFilterModel(QSortFilterProxyModel* model)
{
    if (m_spaceSortFilterModel == model)
        return;
    m_spaceSortFilterModel = model;
    emit modelChanged();
    rebuild();
}

void QmlSpaceGroupModel::setGroupProxyModel(QIdentityProxyModel* model)
{
    if (m_groupProxyModel == model)
        return;
    m_groupProxyModel = model;
    emit modelChanged();
    rebuild();
}

void QmlSpaceGroupModel::setRootSpaceId(uint id)
{
    setAndRebuild(m_rootSpaceId, id);
}

void QmlSpaceGroupModel::setTemplatelessPagesVisible(bool visible)
{
    setAndRebuild(m_templatelessPagesVisible, visible);
}

void QmlSpaceGroupModel::setIncludeParent(bool include)
{
    setAndRebuild(m_includeParent, include);
}

void QmlSpaceGroupModel::setGroupsVisible(bool visible)
{
    setAndRebuild(m_groupsVisible, visible);
}

void QmlSpaceGroupModel::rebuild()
{
    if (!m_spaceSortFilterModel || !m_groupProxyModel)
        return;
    auto* spaces = qobject_cast<QmlSpaceObjectModel*>(m_spaceSortFilterModel->sourceModel());
    auto* groups = qobject_cast<QmlGroupObjectModel*>(m_groupProxyModel.data());
    const GroupRows groupRows = listedGroupRows(groups);
    beginResetModel();
    m_rows.clear();
    const int n = m_spaceSortFilterModel->rowCount();
    if (n == 0 && m_rootSpaceId != uint(-1))
        appendGroups(groupRows, m_rootSpaceId);
    for (int r = 0; r < n; ++r) {
        const QModelIndex index = m_spaceSortFilterModel->index(r, 0);
        const uint spaceId = index.data(257).toUInt();
        const QmlSpace* space = spaces ? spaces->space(spaceId) : nullptr;
        if ((m_includeParent || spaceId != m_rootSpaceId) && space &&
            (m_templatelessPagesVisible || space->hasAnyPageTemplate()))
            m_rows.push_back({Kind::Space, m_spaceSortFilterModel->mapToSource(index).row()});
        appendGroups(groupRows, spaceId);
    }
    endResetModel();
}

// One pass over the group list gives every space's groups as the group filter would list them
// under that space: filtered alike and stably ordered by user number.
QmlSpaceGroupModel::GroupRows
QmlSpaceGroupModel::listedGroupRows(const QmlGroupObjectModel* groups) const
{
    GroupRows rows;
    if (!groups || !m_groupsVisible)
        return rows;
    std::map<uint, std::vector<std::pair<uint, int>>> numbered;
    for (int row = 0; row < groups->rowCount(); ++row) {
        const QModelIndex index = groups->index(row, 0);
        const QmlGroup* group = groups->group(index.data(257).toUInt());
        if (group && QmlGroupSortFilterModel::listsGroup(group, group->parentSpace(),
                                                         m_templatelessPagesVisible))
            numbered[group->parentSpace()].emplace_back(index.data(258).toUInt(), row);
    }
    for (auto& [space, entries] : numbered) {
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<int>& spaceRows = rows[space];
        for (const auto& entry : entries)
            spaceRows.push_back(entry.second);
    }
    return rows;
}

void QmlSpaceGroupModel::appendGroups(const GroupRows& groups, uint spaceId)
{
    const auto found = groups.find(spaceId);
    if (found == groups.end())
        return;
    for (int row : found->second)
        m_rows.push_back({Kind::Group, row});
}

int QmlSpaceGroupModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant QmlSpaceGroupModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) ||
        std::size_t(index.row()) >= m_rows.size())
        return {};
    const Row& row = m_rows[std::size_t(index.row())];
    if (role == isSpaceRole)
        return row.kind == Kind::Space;
    if (row.kind == Kind::Space) {
        const QAbstractItemModel* source =
            m_spaceSortFilterModel ? m_spaceSortFilterModel->sourceModel() : nullptr;
        return source ? source->index(row.sourceRow, 0).data(role) : QVariant();
    }
    const int translated = groupRole(role);
    if (translated < 0 || !m_groupProxyModel)
        return {};
    return m_groupProxyModel->index(row.sourceRow, 0).data(translated);
}

QHash<int, QByteArray> QmlSpaceGroupModel::roleNames() const
{
    return withRoleNames(QAbstractListModel::roleNames(),
                         {{257, "id"},
                          {258, "userNumber"},
                          {259, "sortNumber"},
                          {260, "name"},
                          {261, "childSpaces"},
                          {262, "sceneIds"},
                          {263, "colour"},
                          {264, "sceneRecallAvailable"},
                          {265, "intensityMasterAvailable"},
                          {266, "intensityOverrideAvailable"},
                          {267, "colourTemperatureOverrideAvailable"},
                          {268, "colourOverrideAvailable"},
                          {isSpaceRole, "isSpace"}});
}

} // namespace V1
} // namespace Touch
