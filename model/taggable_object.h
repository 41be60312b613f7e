// The base of project objects that can be tagged, scenes above all: the set of tags the object
// carries, one bit per tag id (the ids of typed array 47). The tagging editors change it and the
// playback reads it; derived classes stream it before their own fields.
#pragma once

#include "archive/object_base.h"

#include <boost/dynamic_bitset.hpp>

#include <cstdint>

class TaggableObject : public Archive::ObjectBase
{
public:
    using Tags = boost::dynamic_bitset<std::uint64_t>;
    static constexpr std::uint32_t noTag = 0xFFFFFFFFu;

    static int staticTypeCode() { return 673; }

    // Bit i set: the object carries the tag with object id i; bits past the end are not carried.
    const Tags& tags() const { return m_tags; }
    void setTags(const Tags& tags) { m_tags = tags; }
    bool hasTag(std::uint32_t tagId) const { return tagId < m_tags.size() && m_tags.test(tagId); }
    // Setting a tag past the end grows the set to hold it; clearing one past the end, or any
    // change of -1, does nothing.
    void setTag(std::uint32_t tagId, bool on);
    void toggleTag(std::uint32_t tagId);

    // The bit set in its bit-vector form (block 24), nothing else.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    TaggableObject* clone() const override;

private:
    void growToHold(std::uint32_t tagId);

    Tags m_tags;
};
