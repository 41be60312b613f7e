#include "model/type_of_day_tag_set.h"

#include "archive/model_factory_registrar.h"

namespace {

const Archive::ModelFactoryRegistrar
    typeOfDayTagSetRegistrar(TypeOfDayTagSet::staticTypeCode(),
                             &Archive::newInstance<TypeOfDayTagSet, Archive::ObjectBase>);

} // namespace

TypeOfDayTagSet::TypeOfDayTagSet()
{
    setFadeTime(defaultFadeTime);
}

TypeOfDayTagSet* TypeOfDayTagSet::clone() const
{
    auto* copy = new TypeOfDayTagSet(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
