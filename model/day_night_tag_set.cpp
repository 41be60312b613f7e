#include "model/day_night_tag_set.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"

#include <chrono>

namespace {

const Archive::ModelFactoryRegistrar
    dayNightTagSetRegistrar(DayNightTagSet::staticTypeCode(),
                            &Archive::newInstance<DayNightTagSet, Archive::ObjectBase>);

// Archives up to this version did not keep the flag for these sets (or kept a wrong one):
// their default tag may always be scheduled.
constexpr quint16 lastVersionWithoutDayNightFlag = 735;

} // namespace

DayNightTagSet::DayNightTagSet()
{
    setFadeTime(std::chrono::minutes(5));
    setDefaultTagVisibleOnSchedule(true);
}

void DayNightTagSet::streamIn(InStream& in)
{
    TagSet::streamIn(in);
    if (in.version <= lastVersionWithoutDayNightFlag)
        setDefaultTagVisibleOnSchedule(true);
}

DayNightTagSet* DayNightTagSet::clone() const
{
    auto* copy = new DayNightTagSet(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
