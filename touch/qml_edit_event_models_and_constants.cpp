#include "touch/qml_edit_event_models_and_constants.h"

#include "touch/qml_enum_conversions.h"

namespace Touch {
namespace V1 {

namespace {

// The scheduling core's text of a QML value.
template <typename E> QString schedulingText(E value);

template <> QString schedulingText(RecurrenceType value)
{
    return Scheduling::recurrenceTypeName(fromQml(value));
}
template <> QString schedulingText(RecurrenceEndType value)
{
    return Scheduling::recurrenceEndTypeName(fromQml(value));
}
template <> QString schedulingText(TimeType value)
{
    return Scheduling::timeTypeName(fromQml(value));
}
template <> QString schedulingText(AstroType value)
{
    return Scheduling::astroTypeName(fromQml(value));
}
template <> QString schedulingText(EventEndType value)
{
    return Scheduling::eventEndTypeName(fromQml(value));
}
template <> QString schedulingText(DayFlag value)
{
    return Scheduling::dayFlagName(fromQml(value));
}
template <> QString schedulingText(WeekFlag value)
{
    return Scheduling::weekFlagName(fromQml(value));
}

template <typename E> std::unique_ptr<QmlEnumListModel<E>> choiceModel(E first, int count)
{
    return std::make_unique<QmlEnumListModel<E>>(std::uint8_t(first), count, &schedulingText<E>);
}

} // namespace

QmlEditEventModelsAndConstants::QmlEditEventModelsAndConstants(QObject* parent)
    : QObject(parent), m_recurrenceType(choiceModel(RecurrenceType::None, 6)),
      m_recurrenceEndType(choiceModel(RecurrenceEndType::Date, 3)),
      m_timeType(choiceModel(TimeType::Time, 2)),
      m_astroType(choiceModel(AstroType::NauticalDawn, 6)),
      m_eventEndType(choiceModel(EventEndType::Duration, 3)), m_day(choiceModel(DayFlag::Mon, 7)),
      m_week(choiceModel(WeekFlag::First, 5))
{
}

QmlEditEventModelsAndConstants::~QmlEditEventModelsAndConstants() = default;

} // namespace V1
} // namespace Touch
