#include "appengine/space_group_cache.h"

#include "appengine/style_hooks.h"

#include "model/space.h"

#include "archive/object_iterator.h"

#include <QPalette>

namespace {

constexpr std::size_t memberBits = 2000;
constexpr std::size_t groupBits = 1867;
constexpr int stripeSize = 4;

int stripeChannel(int group, int palette)
{
    return int(0.33 * group + 0.67 * palette);
}

} // namespace

void SpaceGroupCache::rebuild()
{
    Archive::ObjectIterator<Group> groups;
    while (groups.next()) {
        if (groups.get()->isSpaceGroup())
            refresh(*groups.get());
    }
}

void SpaceGroupCache::applyChanges(const GroupChanges& changes)
{
    for (const auto* list : {&changes.added, &changes.changed}) {
        for (const Archive::ConstObjectPtr<Group>& group : *list) {
            if (group && group->isSpaceGroup())
                refresh(*group);
        }
    }
    for (Archive::ObjectId id : changes.removed)
        m_records.erase(id);
}

void SpaceGroupCache::clear()
{
    m_records.clear();
}

void SpaceGroupCache::refresh(const Group& group)
{
    Record& record = m_records[group.id];
    record.colour = QColor::fromRgba(group.getColour());
    const std::uint32_t space = group.getSpaceId();
    record.spaceId = space == Archive::INVALID_OBJECT ? -1 : std::int32_t(space);
    if (group.members().empty()) {
        record.members.clear();
    } else {
        record.members.resize(memberBits);
        record.members.reset();
        group.addMemberElementsToMask(record.members);
    }
    record.spaceDepth = record.spaceId == -1 ? 0 : Space::depthOf(space);
}

const SpaceGroupCache::Record* SpaceGroupCache::record(Archive::ObjectId groupId) const
{
    const auto found = m_records.find(groupId);
    return found == m_records.end() ? nullptr : &found->second;
}

QColor SpaceGroupCache::colour(Archive::ObjectId groupId) const
{
    const Record* found = record(groupId);
    return found ? StyleHooks::displayColour(found->colour) : QColor();
}

QBrush SpaceGroupCache::stripedBrush(Archive::ObjectId groupId, const QPalette& palette,
                                     qreal devicePixelRatio) const
{
    return stripedBrush(colour(groupId), palette, devicePixelRatio);
}

QBrush SpaceGroupCache::stripedBrush(const QColor& base, const QPalette& palette,
                                     qreal devicePixelRatio)
{
    const QColor alternate = palette.color(QPalette::AlternateBase);
    // The stripes keep the group colour's opacity; only the colour channels are mixed.
    const QColor stripe(stripeChannel(base.red(), alternate.red()),
                        stripeChannel(base.green(), alternate.green()),
                        stripeChannel(base.blue(), alternate.blue()), base.alpha());
    return StyleHooks::makeStripedBrush(stripeSize, base, stripe, devicePixelRatio);
}

std::int32_t SpaceGroupCache::spaceId(Archive::ObjectId groupId) const
{
    const Record* found = record(groupId);
    return found ? found->spaceId : -1;
}

std::int32_t SpaceGroupCache::spaceDepth(Archive::ObjectId groupId) const
{
    const Record* found = record(groupId);
    return found ? found->spaceDepth : 0;
}

bool SpaceGroupCache::hasGroupForSpace(std::int32_t space) const
{
    for (const auto& entry : m_records) {
        if (entry.second.spaceId == space)
            return true;
    }
    return false;
}

bitvector SpaceGroupCache::groupsOfSpace(std::int32_t space) const
{
    bitvector groups(groupBits);
    for (const auto& entry : m_records) {
        if (entry.second.spaceId == space && entry.first < groupBits)
            groups.set(entry.first);
    }
    return groups;
}

int SpaceGroupCache::memberState(Archive::ObjectId groupId, const bitvector& ids) const
{
    const Record* found = record(groupId);
    if (!found || found->members.none())
        return Qt::Unchecked;
    // The ids that are not members; ids beyond the member bits never are.
    bitvector outside = ids;
    const std::size_t shared = std::min(outside.size(), found->members.size());
    for (std::size_t id = found->members.find_first(); id != bitvector::npos && id < shared;
         id = found->members.find_next(id))
        outside.reset(id);
    if (outside.none())
        return Qt::Checked;
    if (outside == ids)
        return Qt::Unchecked;
    return Qt::PartiallyChecked;
}
