#include "model/tag.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar tagRegistrar(Tag::staticTypeCode(),
                                                  &Archive::newInstance<Tag, Archive::ObjectBase>);

// The last archive version whose tags carry a u32 after the note.
constexpr quint16 lastVersionWithTagWord = 375;

} // namespace

void Tag::streamIn(InStream& in)
{
    UserObjectId userId;
    Archive::readValue(in, userId);
    QString note;
    in >> note;
    if (in.version <= lastVersionWithTagWord) {
        quint32 dropped = 0;
        in >> dropped;
    }
    Archive::StreamDetail::checkElement(in);
    m_userObjectId = userId;
    m_note = note;
}

void Tag::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_userObjectId);
    out << m_note;
}

Tag* Tag::clone() const
{
    auto* copy = new Tag(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
