// The groups the selected fixtures can join, each with a check box that says whether none, some
// or all of them are members: the groups of the space that holds every selected fixture, then
// the groups without a space. Checking a row adds the selected fixtures to the group, unchecking
// takes them out, each as one undo command. Empty unless all selected fixtures share a space.
// The engine's member 55: it forwards selection changes, fixture-instance and group changes,
// and asks for the pending refresh after each edit.
#pragma once

#include "zelkor_core/app/id_change_set.h"

#include "archive/array_change.h"

#include <QAbstractListModel>

#include <cstdint>
#include <vector>

class FixtureInstance;
class Group;
class SpaceGroupCache;
class TovikAppEngine;

class GroupMembershipModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles { GroupColourRole = Qt::UserRole };

    GroupMembershipModel(TovikAppEngine& engine, SpaceGroupCache& groupIndex,
                         QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);
    void noteFixtureInstanceChange(const Archive::ArrayChange<FixtureInstance>& change);
    void noteGroupChange(const Archive::ArrayChange<Group>& change);
    void processPendingChanges();
    void refreshCheckStates();

    std::int32_t commonSpace() const { return m_commonSpace; }

private:
    enum Pending : unsigned {
        NewSpace = 1,
        Rebuild = 2,
        Names = 4,
        Memberships = 8,
        // A listed group's colour changed: its row's colour bar is repainted.
        Colours = 16
    };

    struct Row
    {
        std::int32_t groupId;
        std::int32_t checkState;
    };

    const bitvector* selectedFixtures() const;
    void recomputeCommonSpace();
    void rebuild();
    int membershipState(std::int32_t groupId) const;
    void emitAllRows(int role);

    TovikAppEngine& m_engine;
    SpaceGroupCache& m_groupIndex;
    std::int32_t m_commonSpace = -1;
    std::vector<Row> m_rows;
    unsigned m_pending = 0;
};
