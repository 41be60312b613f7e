#include "model/taggable_object.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    taggableObjectRegistrar(TaggableObject::staticTypeCode(),
                            &Archive::newInstance<TaggableObject, Archive::ObjectBase>);

} // namespace

void TaggableObject::growToHold(std::uint32_t tagId)
{
    if (m_tags.size() <= tagId)
        m_tags.resize(static_cast<Tags::size_type>(tagId) + 1);
}

void TaggableObject::setTag(std::uint32_t tagId, bool on)
{
    if (tagId == noTag)
        return;
    if (on) {
        growToHold(tagId);
        m_tags.set(tagId);
    } else if (tagId < m_tags.size()) {
        m_tags.reset(tagId);
    }
}

void TaggableObject::toggleTag(std::uint32_t tagId)
{
    if (tagId == noTag)
        return;
    growToHold(tagId);
    m_tags.flip(tagId);
}

void TaggableObject::streamIn(InStream& in)
{
    Tags tags;
    in >> tags;
    Archive::StreamDetail::checkElement(in);
    m_tags = std::move(tags);
}

void TaggableObject::streamOut(OutStream& out) const
{
    out << m_tags;
}

TaggableObject* TaggableObject::clone() const
{
    auto* copy = new TaggableObject(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
