// The index of which taggable object of one typed array carries which tag, built from the
// committed project and refreshed object by object. Searchable by object and by tag; every
// refresh signals exactly the pairs it removed and then the pairs it added. Owned by the
// tagging display cache of the scene tagging helper.
#pragma once

#include "models/tags/tagging/tag_instance.h"

#include "zelkor_core/containers/bitvector.h"

#include <QObject>

#include <memory>

class TaggableObject;

namespace Tagging {

class Data : public QObject
{
    Q_OBJECT
public:
    Data(Archive::ArrayId arrayId, QObject* parent = nullptr);
    ~Data() override;

    Archive::ArrayId arrayId() const { return m_arrayId; }
    // Width of the object sets (the array's id limit) and of the tag sets (the tag array's).
    std::size_t objectIdLimit() const { return m_objectIdLimit; }
    std::size_t tagIdLimit() const { return m_tagIdLimit; }

    // Refreshes every set id that names a taggable object of the array, ascending.
    void updateObjects(const bitvector& objectIds);
    void updateObject(const TaggableObject& object, Archive::ObjectId objectId);

    bitvector tagsForObject(Archive::ObjectId objectId) const;
    bitvector objectsForTag(Archive::ObjectId tagId) const;
    // The union over the tags the tag set lists; empty when it does not exist.
    bitvector objectsForTagSet(Archive::ObjectId tagSetId) const;

signals:
    void tagAdded(Tagging::TagInstance tag);
    void tagRemoved(Tagging::TagInstance tag);

private:
    struct Index;

    boost::dynamic_bitset<std::uint64_t> carriedTags(const TaggableObject& object) const;

    Archive::ArrayId m_arrayId;
    std::size_t m_objectIdLimit;
    std::size_t m_tagIdLimit;
    std::unique_ptr<Index> m_index;
};

} // namespace Tagging
