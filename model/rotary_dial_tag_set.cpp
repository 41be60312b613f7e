#include "model/rotary_dial_tag_set.h"

#include "archive/model_factory_registrar.h"

#include <chrono>

namespace {

const Archive::ModelFactoryRegistrar
    rotaryDialTagSetRegistrar(RotaryDialTagSet::staticTypeCode(),
                              &Archive::newInstance<RotaryDialTagSet, Archive::ObjectBase>);

} // namespace

RotaryDialTagSet::RotaryDialTagSet()
{
    setFadeTime(std::chrono::seconds(1));
    setEditableByControlPanel(false);
    setEditableByCalendar(false);
}

RotaryDialTagSet* RotaryDialTagSet::clone() const
{
    auto* copy = new RotaryDialTagSet(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
