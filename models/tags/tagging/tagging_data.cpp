#include "models/tags/tagging/tagging_data.h"

#include "model/tag_set.h"
#include "model/taggable_object.h"

#include "archive/object_access.h"
#include "archive/object_iterator_base.h"

#include <boost/multi_index/composite_key.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index_container.hpp>

#include <vector>

namespace Tagging {

namespace {

namespace bmi = boost::multi_index;

struct ByPair
{
};
struct ByObject
{
};
struct ByTag
{
};

using InstanceSet = bmi::multi_index_container<
    TagInstance,
    bmi::indexed_by<
        bmi::ordered_unique<
            bmi::tag<ByPair>,
            bmi::composite_key<TagInstance,
                               bmi::member<TagInstance, Archive::ObjectId, &TagInstance::objectId>,
                               bmi::member<TagInstance, Archive::ObjectId, &TagInstance::tagId>>>,
        bmi::ordered_non_unique<bmi::tag<ByObject>, bmi::member<TagInstance, Archive::ObjectId,
                                                                &TagInstance::objectId>>,
        bmi::ordered_non_unique<bmi::tag<ByTag>,
                                bmi::member<TagInstance, Archive::ObjectId, &TagInstance::tagId>>>>;

constexpr Archive::ArrayId tagSetArrayId = 46;
constexpr Archive::ArrayId tagArrayId = 47;

} // namespace

struct Data::Index
{
    InstanceSet instances;
    // The objects of each tag as a bit set as well, so the check states of a whole grid are
    // word operations without walking the instances.
    std::vector<bitvector> objectsOfTag;

    void insert(const TagInstance& instance)
    {
        instances.insert(instance);
        Zelkor::setBit(objectsOfTag[instance.tagId], instance.objectId, false);
    }
};

Data::Data(Archive::ArrayId arrayId, QObject* parent)
    : QObject(parent), m_arrayId(arrayId), m_objectIdLimit(Archive::arrayIdLimit(arrayId)),
      m_tagIdLimit(Archive::arrayIdLimit(tagArrayId)), m_index(std::make_unique<Index>())
{
    m_index->objectsOfTag.assign(m_tagIdLimit, bitvector(m_objectIdLimit));
    Archive::ObjectIteratorBase objects(arrayId, 0);
    while (objects.next()) {
        const Archive::ConstObjectPtr<TaggableObject> object(objects.current());
        if (!object)
            continue;
        const TaggableObject::Tags tags = carriedTags(*object);
        for (std::size_t tag = tags.find_first(); tag != TaggableObject::Tags::npos;
             tag = tags.find_next(tag))
            m_index->insert(TagInstance{object.id(), Archive::ObjectId(tag)});
    }
}

Data::~Data() = default;

TaggableObject::Tags Data::carriedTags(const TaggableObject& object) const
{
    // Bits beyond the tag array name no tag; they are left out of the index.
    TaggableObject::Tags tags = object.tags();
    if (tags.size() > m_tagIdLimit)
        tags.resize(m_tagIdLimit);
    return tags;
}

void Data::updateObjects(const bitvector& objectIds)
{
    for (const std::size_t id : Zelkor::setBitIds(objectIds)) {
        const Archive::ConstObjectPtr<TaggableObject> object(
            Archive::findObject(m_arrayId, Archive::ObjectId(id)));
        if (object)
            updateObject(*object, Archive::ObjectId(id));
    }
}

void Data::updateObject(const TaggableObject& object, Archive::ObjectId objectId)
{
    TaggableObject::Tags remaining = carriedTags(object);
    auto& byObject = m_index->instances.get<ByObject>();
    auto [first, last] = byObject.equal_range(objectId);
    for (auto it = first; it != last;) {
        if (it->tagId < remaining.size() && remaining.test(it->tagId)) {
            remaining.reset(it->tagId);
            ++it;
            continue;
        }
        const TagInstance removed = *it;
        it = byObject.erase(it);
        Zelkor::clearBit(m_index->objectsOfTag[removed.tagId], removed.objectId);
        emit tagRemoved(removed);
    }
    for (std::size_t tag = remaining.find_first(); tag != TaggableObject::Tags::npos;
         tag = remaining.find_next(tag)) {
        const TagInstance added{objectId, Archive::ObjectId(tag)};
        m_index->insert(added);
        emit tagAdded(added);
    }
}

bitvector Data::tagsForObject(Archive::ObjectId objectId) const
{
    bitvector result(m_tagIdLimit);
    const auto [first, last] = m_index->instances.get<ByObject>().equal_range(objectId);
    for (auto it = first; it != last; ++it)
        Zelkor::setBit(result, it->tagId, false);
    return result;
}

bitvector Data::objectsForTag(Archive::ObjectId tagId) const
{
    if (tagId >= m_index->objectsOfTag.size())
        return bitvector(m_objectIdLimit);
    return m_index->objectsOfTag[tagId];
}

bitvector Data::objectsForTagSet(Archive::ObjectId tagSetId) const
{
    bitvector result(m_objectIdLimit);
    const Archive::ConstObjectPtr<TagSet> tagSet(Archive::findObject(tagSetArrayId, tagSetId));
    if (!tagSet)
        return result;
    for (const std::uint32_t tagId : tagSet->tagIds())
        result |= objectsForTag(tagId);
    return result;
}

} // namespace Tagging
