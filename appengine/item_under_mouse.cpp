#include "appengine/item_under_mouse.h"

#include "archive/array_change.h"
#include "archive/object_access.h"

ItemUnderMouse::ItemUnderMouse(QObject* parent) : QObject(parent) {}

bool ItemUnderMouse::store(int kind, int id)
{
    if (id == -1)
        kind = None;
    if (kind == m_kind && id == m_id)
        return false;
    m_kind = kind;
    m_id = id;
    return true;
}

void ItemUnderMouse::clear()
{
    m_hoveredFixtures.reset();
    if (store(None, -1))
        emit changed();
}

void ItemUnderMouse::set(int kind, int id)
{
    if (store(kind, id))
        emit changed();
}

void ItemUnderMouse::setFixture(int fixtureId)
{
    const int kind = fixtureId == -1 ? int(None) : int(Fixture);
    if (kind == m_kind && fixtureId == m_id)
        return;
    m_hoveredFixtures.reset();
    if (fixtureId >= 0 && std::size_t(fixtureId) < m_hoveredFixtures.size())
        m_hoveredFixtures.set(std::size_t(fixtureId));
    store(kind, fixtureId);
    emit changed();
}

void ItemUnderMouse::fillFromGroup(int groupId)
{
    if (groupId < 0)
        return;
    if (const auto group = Archive::findObject<Group>(Archive::ObjectId(groupId)))
        group->addMemberElementsToMask(m_hoveredFixtures);
}

void ItemUnderMouse::setGroup(int groupId)
{
    const int kind = groupId == -1 ? int(None) : int(GroupKind);
    if (kind == m_kind && groupId == m_id)
        return;
    m_hoveredFixtures.reset();
    fillFromGroup(groupId);
    store(kind, groupId);
    emit changed();
}

void ItemUnderMouse::addGroupMembers(int groupId)
{
    fillFromGroup(groupId);
}

void ItemUnderMouse::setScene(int id)
{
    set(Scene, id);
}

void ItemUnderMouse::setSpace(int id)
{
    set(Space, id);
}

void ItemUnderMouse::setStation(int id)
{
    set(Station, id);
}

bool ItemUnderMouse::isHovered(int fixtureId) const
{
    if (m_kind != Fixture && m_kind != GroupKind)
        return false;
    return fixtureId >= 0 && std::size_t(fixtureId) < m_hoveredFixtures.size() &&
           m_hoveredFixtures.test(std::size_t(fixtureId));
}

int ItemUnderMouse::idOfKind(int kind) const
{
    return m_kind == kind ? m_id : -1;
}

void ItemUnderMouse::onGroupsChanged(const Archive::ArrayChange<Group>& change)
{
    if (m_kind != GroupKind)
        return;
    const auto hovered = Archive::ObjectId(m_id);
    for (const auto& removed : change.removed)
        if (removed.id() == hovered) {
            clear();
            return;
        }
    for (const auto& [previous, current] : change.changed) {
        if (current.id() != hovered)
            continue;
        if (previous->members() == current->members())
            return;
        m_hoveredFixtures.reset();
        current->addMemberElementsToMask(m_hoveredFixtures);
        emit changed();
        return;
    }
}
