#include "model/twenty_four_hour_rhythm_tag_set.h"

#include "archive/model_factory_registrar.h"

#include <chrono>

namespace {

const Archive::ModelFactoryRegistrar twentyFourHourRhythmTagSetRegistrar(
    TwentyFourHourRhythmTagSet::staticTypeCode(),
    &Archive::newInstance<TwentyFourHourRhythmTagSet, Archive::ObjectBase>);

} // namespace

TwentyFourHourRhythmTagSet::TwentyFourHourRhythmTagSet()
{
    setFadeTime(std::chrono::minutes(5));
    setRecallType(SceneRecallKeepLevels);
    setEditableByCalendar(false);
}

TwentyFourHourRhythmTagSet* TwentyFourHourRhythmTagSet::clone() const
{
    auto* copy = new TwentyFourHourRhythmTagSet(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
