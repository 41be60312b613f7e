// One record per space group (group kind 3): its colour, its space, that space's depth in the
// space tree and its members, so that the membership boxes, space lists and tiles and the
// scene and timeline row headers can draw and test these groups many times per repaint without
// walking the project. Filled at project activation, emptied at deactivation and kept in step
// with every committed change to the groups. Main thread only.
#pragma once

#include "model/group.h"

#include "archive/const_object_ptr.h"

#include "zelkor_core/containers/bitvector.h"

#include <QBrush>
#include <QColor>

#include <cstdint>
#include <map>
#include <vector>

class QPalette;

class SpaceGroupCache
{
public:
    // The committed groups of one change: added ones, the new versions of changed ones, and the
    // ids of removed ones.
    struct GroupChanges
    {
        std::vector<Archive::ConstObjectPtr<Group>> added;
        std::vector<Archive::ConstObjectPtr<Group>> changed;
        std::vector<Archive::ObjectId> removed;
    };

    struct Record
    {
        QColor colour;
        std::int32_t spaceId = -1;
        std::int32_t spaceDepth = 0;
        // 2000 bits, or none when the group has no members.
        bitvector members;
    };

    // Inserts or refreshes the record of every committed space group; keeps the others.
    void rebuild();
    void applyChanges(const GroupChanges& changes);
    void clear();

    // Invalid for an id without a record.
    QColor colour(Archive::ObjectId groupId) const;
    // The group's colour striped with its mix with the palette's alternate base.
    QBrush stripedBrush(Archive::ObjectId groupId, const QPalette& palette,
                        qreal devicePixelRatio) const;
    // The same stripes for a colour of its own (a group without a space draws its row colour).
    static QBrush stripedBrush(const QColor& base, const QPalette& palette, qreal devicePixelRatio);
    std::int32_t spaceId(Archive::ObjectId groupId) const;
    std::int32_t spaceDepth(Archive::ObjectId groupId) const;
    bool hasGroupForSpace(std::int32_t spaceId) const;
    // 1867 bits.
    bitvector groupsOfSpace(std::int32_t spaceId) const;
    // A Qt::CheckState value: checked when every id is a member (also for no ids), unchecked
    // when none is (or the group is unknown or has no members), partially checked otherwise.
    int memberState(Archive::ObjectId groupId, const bitvector& ids) const;

    const Record* record(Archive::ObjectId groupId) const;
    std::size_t count() const { return m_records.size(); }

private:
    void refresh(const Group& group);

    std::map<Archive::ObjectId, Record> m_records;
};
