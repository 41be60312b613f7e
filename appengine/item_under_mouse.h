// The application-wide record of the object under the pointer, on the canvas or in a list view:
// its kind (typed-array id) and id, and the fixtures to highlight (the hovered fixture, or the
// members of the hovered group). Canvas items and list rows highlight themselves from it; the
// fixture painters use it for the fixture a drop would act on.
#pragma once

#include "model/group.h"

#include "archive/array_change.h"

#include <QObject>

#include <cstdint>

class ItemUnderMouse : public QObject
{
    Q_OBJECT

public:
    enum Kind { None = -1, Fixture = 2, GroupKind = 5, Space = 45, Scene = 48, Station = 50 };
    static constexpr std::size_t fixtureBits = 2000;

    explicit ItemUnderMouse(QObject* parent = nullptr);

    int kind() const { return m_kind; }
    int id() const { return m_id; }
    const Group::Bits& hoveredFixtures() const { return m_hoveredFixtures; }

    void clear();
    // Leaves the fixture bits alone.
    void set(int kind, int id);
    void setFixture(int fixtureId);
    void setGroup(int groupId);
    // Adds the group's member fixtures without changing kind or id and without a signal.
    void addGroupMembers(int groupId);
    void setScene(int id);
    void setSpace(int id);
    void setStation(int id);

    // The fixture's bit, only while a fixture or a group is hovered.
    bool isHovered(int fixtureId) const;
    int groupId() const { return idOfKind(GroupKind); }
    int sceneId() const { return idOfKind(Scene); }
    int spaceId() const { return idOfKind(Space); }
    int stationId() const { return idOfKind(Station); }
    int idOfKind(int kind) const;

    // A change of the group array: a removed hovered group clears the record, a hovered group
    // whose members changed rebuilds the fixture bits.
    void onGroupsChanged(const Archive::ArrayChange<Group>& change);

signals:
    void changed();

private:
    // Stores kind and id; true when either changed.
    bool store(int kind, int id);
    void fillFromGroup(int groupId);

    int m_kind = None;
    int m_id = -1;
    Group::Bits m_hoveredFixtures{fixtureBits};
};
