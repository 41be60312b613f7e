#include "models/group_membership_model.h"

#include "appengine/selection_engine_services.h"
#include "appengine/space_group_cache.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/usage_tracker.h"
#include "commands/insert_keys_into_group_command.h"
#include "commands/remove_keys_from_group_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/group.h"
#include "model/object_display_names.h"

#include "archive/const_object_ptr.h"
#include "archive/object_iterator.h"

#include <list>
#include <memory>

namespace {

constexpr Archive::ArrayId membershipFixtureArray = 2;
// Group ids at and above this are never listed.
constexpr std::size_t groupIdLimit = 1867;
constexpr std::size_t membershipFixtureWidth = 2000;

} // namespace

GroupMembershipModel::GroupMembershipModel(TovikAppEngine& engine, SpaceGroupCache& groupIndex,
                                           QObject* parent)
    : QAbstractListModel(parent), m_engine(engine), m_groupIndex(groupIndex)
{
}

int GroupMembershipModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

Qt::ItemFlags GroupMembershipModel::flags(const QModelIndex& index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return Qt::NoItemFlags;
    return Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
}

QVariant GroupMembershipModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    const Row& row = m_rows[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return groupDisplayName(std::uint32_t(row.groupId));
    case Qt::CheckStateRole:
        return row.checkState;
    case GroupColourRole: {
        if (m_groupIndex.record(Archive::ObjectId(row.groupId)))
            return m_groupIndex.colour(Archive::ObjectId(row.groupId));
        const auto group = Archive::ConstObjectPtr<Group>::find(Archive::ObjectId(row.groupId));
        return group ? QColor::fromRgba(group->getColour()) : QColor();
    }
    default:
        return QVariant();
    }
}

bool GroupMembershipModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    const bitvector* selected = selectedFixtures();
    TovikUndoManager* undo = engineUndoManager(m_engine);
    if (!selected || !undo)
        return false;
    std::list<FixOrGroupKey> keys;
    for (auto id = selected->find_first(); id != bitvector::npos; id = selected->find_next(id))
        if (const auto fixture = Archive::ConstObjectPtr<Fixture>::find(Archive::ObjectId(id)))
            keys.push_back(FixOrGroupKey::fromValue(fixture->packedKey()));
    const int groupId = m_rows[std::size_t(index.row())].groupId;
    bool ok = false;
    const int state = value.toInt(&ok);
    if (ok && state == Qt::Checked) {
        auto command = std::make_unique<InsertKeysIntoGroupCommand>(groupId, keys, -1);
        return undo->push(command);
    }
    auto command = std::make_unique<RemoveKeysFromGroupCommand>(groupId, keys);
    return undo->push(command);
}

const bitvector* GroupMembershipModel::selectedFixtures() const
{
    const TovikSelectionManager* manager = engineSelectionManager(m_engine);
    return manager ? &manager->selection(membershipFixtureArray) : nullptr;
}

void GroupMembershipModel::recomputeCommonSpace()
{
    m_commonSpace = -1;
    const bitvector* selected = selectedFixtures();
    if (!selected)
        return;
    bool first = true;
    for (auto id = selected->find_first(); id != bitvector::npos; id = selected->find_next(id)) {
        const auto space = std::int32_t(UsageTracker::getContainingSpace(std::uint32_t(id)));
        if (first) {
            m_commonSpace = space;
            first = false;
        } else if (space != m_commonSpace) {
            m_commonSpace = -1;
            return;
        }
    }
}

void GroupMembershipModel::rebuild()
{
    beginResetModel();
    m_rows.clear();
    if (m_commonSpace != -1) {
        const bitvector ofSpace = m_groupIndex.groupsOfSpace(m_commonSpace);
        for (auto id = ofSpace.find_first(); id != bitvector::npos; id = ofSpace.find_next(id))
            m_rows.push_back(Row{std::int32_t(id), 0});
        Archive::ObjectIterator<Group> groups;
        while (groups.next()) {
            if (groups.id() >= groupIdLimit)
                break;
            if (groups.get()->getSpaceId() == Archive::INVALID_OBJECT)
                m_rows.push_back(Row{std::int32_t(groups.id()), 0});
        }
        for (Row& row : m_rows)
            row.checkState = membershipState(row.groupId);
    }
    endResetModel();
}

int GroupMembershipModel::membershipState(std::int32_t groupId) const
{
    const bitvector* selected = selectedFixtures();
    if (!selected)
        return Qt::Unchecked;
    if (m_groupIndex.record(Archive::ObjectId(groupId)))
        return m_groupIndex.memberState(Archive::ObjectId(groupId), *selected);
    const auto group = Archive::ConstObjectPtr<Group>::find(Archive::ObjectId(groupId));
    if (!group)
        return Qt::Unchecked;
    Group::Bits members(membershipFixtureWidth);
    group->collectFixtures(members);
    if (members.none())
        return Qt::Unchecked;
    bitvector outside = *selected;
    outside.resize(membershipFixtureWidth);
    const std::size_t count = outside.count();
    outside -= members;
    if (outside.none())
        return Qt::Checked;
    return outside.count() == count ? Qt::Unchecked : Qt::PartiallyChecked;
}

void GroupMembershipModel::emitAllRows(int role)
{
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, 0), {role});
}

void GroupMembershipModel::refreshCheckStates()
{
    for (Row& row : m_rows)
        row.checkState = membershipState(row.groupId);
    emitAllRows(Qt::CheckStateRole);
}

void GroupMembershipModel::onSelectionChanged(const IdChangeSet& deselected,
                                              const IdChangeSet& selected)
{
    if (!deselected.contains(membershipFixtureArray) && !selected.contains(membershipFixtureArray))
        return;
    recomputeCommonSpace();
    rebuild();
}

void GroupMembershipModel::noteFixtureInstanceChange(
    const Archive::ArrayChange<FixtureInstance>& change)
{
    bool moved = !change.added.empty() || !change.removed.empty();
    for (const auto& [before, after] : change.changed)
        moved = moved || before->getSpaceId() != after->getSpaceId();
    if (moved)
        m_pending |= NewSpace;
    else
        m_pending &= ~unsigned(NewSpace);
}

void GroupMembershipModel::noteGroupChange(const Archive::ArrayChange<Group>& change)
{
    // The list holds the space's groups and every group without a space.
    const auto listed = [](const auto& group) {
        return group->isSpaceGroup() || group->getSpaceId() == Archive::INVALID_OBJECT;
    };
    bool listedGroups = false;
    for (const auto& group : change.added)
        listedGroups = listedGroups || listed(group);
    for (const auto& group : change.removed)
        listedGroups = listedGroups || listed(group);
    if (listedGroups)
        m_pending |= Rebuild;
    else
        m_pending &= ~unsigned(Rebuild);
    for (const auto& [before, after] : change.changed) {
        if (!listed(before))
            continue;
        if (before->getUserName() != after->getUserName())
            m_pending |= Names;
        if (!(before->members() == after->members()))
            m_pending |= Memberships;
        if (before->getColour() != after->getColour())
            m_pending |= Colours;
    }
}

void GroupMembershipModel::processPendingChanges()
{
    const unsigned pending = m_pending;
    m_pending = 0;
    const bitvector* selected = selectedFixtures();
    if (!selected || selected->none())
        return;
    if (pending & NewSpace) {
        recomputeCommonSpace();
        rebuild();
    } else if (pending & Rebuild) {
        rebuild();
    } else {
        if (pending & Names)
            emitAllRows(Qt::DisplayRole);
        if (pending & Memberships)
            refreshCheckStates();
        if (pending & Colours)
            emitAllRows(GroupColourRole);
    }
}
