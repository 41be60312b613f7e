// A folder of the project browser: a named node of a folder tree into which the user files
// project objects (media clips, static scenes and others). Every project has four root folders
// under the ids 0 to 3 (the browser shows them as its media, custom preset, scene and recording
// folders); other folders hang below them through their parent id. Kept in typed array 28.
//
// Stored as the name, the items (block 31 of block-55 tags, each written array, object id,
// database), the parent id and the child ids (block 31), with no version gate.
#pragma once

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"
#include "archive/object_tag.h"

#include <QString>

#include <cstdint>
#include <vector>

class ObjectFolder : public Archive::ObjectBase
{
public:
    static int staticTypeCode() { return 179; }
    // The ids of the four root folders.
    static constexpr Archive::ObjectId firstRootId = 0;
    static constexpr Archive::ObjectId rootCount = 4;

    const QString& getUserName() const { return m_name; }
    // Every line feed of the name becomes a space.
    void setName(const QString& name);

    const std::vector<Archive::ObjectTag>& items() const { return m_items; }
    Archive::ObjectId parentId() const { return m_parentId; }
    void setParentId(Archive::ObjectId parentId) { m_parentId = parentId; }
    const std::vector<std::uint32_t>& childIds() const { return m_childIds; }

    // A tag already held keeps its place and answers it; otherwise it goes to the smaller of
    // index and the item count, which is answered.
    std::int32_t insertItem(const Archive::ObjectTag& tag, std::uint32_t index);
    // The former position of the tag, -1 when it was not held.
    std::int32_t removeItem(const Archive::ObjectTag& tag);
    std::int32_t indexOfItem(const Archive::ObjectTag& tag) const;
    // The same on the child folder ids.
    std::int32_t insertChild(std::uint32_t folderId, std::uint32_t index);
    std::int32_t removeChild(std::uint32_t folderId);
    std::int32_t indexOfChild(std::uint32_t folderId) const;

    // Whether ancestorId is a parent, grandparent, ... of folderId among the committed folders
    // of typed array arrayId (current default database). A folder is not its own ancestor. A
    // chain that reaches a missing folder, or comes back to a folder already passed, answers
    // false.
    static bool isAncestor(std::uint32_t arrayId, std::uint32_t ancestorId, std::uint32_t folderId);

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    ObjectFolder* clone() const override;

private:
    QString m_name;
    std::vector<Archive::ObjectTag> m_items;
    Archive::ObjectId m_parentId = Archive::INVALID_OBJECT;
    std::vector<std::uint32_t> m_childIds;
};

template <> inline Archive::ArrayId getArrayIdForType<ObjectFolder>()
{
    return 28;
}
