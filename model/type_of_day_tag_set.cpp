#include "model/type_of_day_tag_set.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    typeOfDayTagSetRegistrar(TypeOfDayTagSet::staticTypeCode(),
                             &Archive::newInstance<TypeOfDayTagSet, Archive::ObjectBase>);

} // namespace

TypeOfDayTagSet::TypeOfDayTagSet()
{
    setFadeTime(defaultFadeTime);
}

void TypeOfDayTagSet::streamIn(InStream& in)
{
    TagSet::streamIn(in);
    QTime updateTime;
    in >> updateTime;
    Archive::StreamDetail::checkElement(in);
    m_updateTime = updateTime;
}

void TypeOfDayTagSet::streamOut(OutStream& out) const
{
    TagSet::streamOut(out);
    out << m_updateTime;
}

TypeOfDayTagSet* TypeOfDayTagSet::clone() const
{
    auto* copy = new TypeOfDayTagSet(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
