// Every enumeration value that crosses between the touch models or the scheduling core and a
// theme's QML goes through one of these pairs. Values outside a model enumeration map to the
// QML unset value, and QML values outside theirs to the model's "none" or its first value.
#pragma once

#include "touch/qml_enums.h"

#include "model/interface/touch_types.h"
#include "scheduling/event/astro_time.h"
#include "scheduling/event/recurrence_end.h"
#include "scheduling/event/recurrence_flags.h"
#include "scheduling/event/recurrence_pattern.h"

#include <cstdint>

namespace Touch {
namespace V1 {

// The time type's "none", which the scheduling core keeps outside its enumeration.
constexpr Scheduling::TimeType noTimeType = Scheduling::TimeType(255);

Orientation toQml(Touch::Orientation value);
Touch::Orientation fromQml(Orientation value);

GraphicsQuality toQml(Touch::GraphicsQuality value);
Touch::GraphicsQuality fromQml(GraphicsQuality value);

PageTemplateType toQml(Touch::PageTemplateType value);
Touch::PageTemplateType fromQml(PageTemplateType value);

// Only the two option bits survive either way.
PageTemplateOptionFlags toQml(Touch::PageTemplateOptionFlags value);
Touch::PageTemplateOptionFlags fromQml(PageTemplateOptionFlags value);

SceneState toQml(Touch::SceneState value);
Touch::SceneState fromQml(SceneState value);

WelcomePageZoneMode toQml(Touch::WelcomePageZoneMode value);
Touch::WelcomePageZoneMode fromQml(WelcomePageZoneMode value);

TimeType toQml(Scheduling::TimeType value);
Scheduling::TimeType fromQml(TimeType value);

AstroType toQml(Scheduling::AstroType value);
Scheduling::AstroType fromQml(AstroType value);

EventEndType toQml(Scheduling::EventEndType value);
Scheduling::EventEndType fromQml(EventEndType value);

RecurrenceType toQml(Scheduling::RecurrenceType value);
Scheduling::RecurrenceType fromQml(RecurrenceType value);

RecurrenceEndType toQml(Scheduling::RecurrenceEndType value);
Scheduling::RecurrenceEndType fromQml(RecurrenceEndType value);

// The scheduling core keeps day and week sets as plain bytes: the second argument names the
// set. One bit at a time; several bits (or an unknown one) give None / Invalid.
DayFlag toQml(std::uint8_t dayBit, Scheduling::DayFlags);
std::uint8_t fromQml(DayFlag value);

WeekFlag toQml(std::uint8_t weekBit, Scheduling::WeekFlags);
std::uint8_t fromQml(WeekFlag value);

} // namespace V1
} // namespace Touch
