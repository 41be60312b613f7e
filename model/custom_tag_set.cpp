#include "model/custom_tag_set.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <chrono>

namespace {

const Archive::ModelFactoryRegistrar
    customTagSetRegistrar(CustomTagSet::staticTypeCode(),
                          &Archive::newInstance<CustomTagSet, Archive::ObjectBase>);

} // namespace

CustomTagSet::CustomTagSet() {}

void CustomTagSet::streamIn(InStream& in)
{
    TagSet::streamIn(in);
    QString description;
    in >> description;
    Archive::StreamDetail::checkElement(in);
    m_description = description;
}

void CustomTagSet::streamOut(OutStream& out) const
{
    TagSet::streamOut(out);
    out << m_description;
}

CustomTagSet* CustomTagSet::clone() const
{
    auto* copy = new CustomTagSet(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
