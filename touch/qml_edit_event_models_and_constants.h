// The event editor's choices as list models ("EditEventModelsAndConstants"): recurrence kinds,
// recurrence ends, time kinds, astronomical times, event ends, week days and weeks of the
// month, each row a "value" with its translated text; and the largest astronomical offset.
#pragma once

#include "touch/qml_enum_list_model.h"
#include "touch/qml_enums.h"

#include <QObject>

#include <memory>

namespace Touch {
namespace V1 {

class QmlEditEventModelsAndConstants : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* astroTypeModel READ astroTypeModel CONSTANT)
    Q_PROPERTY(QObject* eventEndTypeModel READ eventEndTypeModel CONSTANT)
    Q_PROPERTY(QObject* recurrenceTypeModel READ recurrenceTypeModel CONSTANT)
    Q_PROPERTY(QObject* recurrenceEndTypeModel READ recurrenceEndTypeModel CONSTANT)
    Q_PROPERTY(QObject* weeklyDaysTypeModel READ weeklyDaysTypeModel CONSTANT)
    Q_PROPERTY(QObject* monthlyWeeksTypeModel READ monthlyWeeksTypeModel CONSTANT)
    Q_PROPERTY(QObject* timeTypeModel READ timeTypeModel CONSTANT)
    Q_PROPERTY(int maxAstroOffset READ maxAstroOffset CONSTANT)

public:
    explicit QmlEditEventModelsAndConstants(QObject* parent = nullptr);
    ~QmlEditEventModelsAndConstants() override;

    QObject* astroTypeModel() const { return m_astroType.get(); }
    QObject* eventEndTypeModel() const { return m_eventEndType.get(); }
    QObject* recurrenceTypeModel() const { return m_recurrenceType.get(); }
    QObject* recurrenceEndTypeModel() const { return m_recurrenceEndType.get(); }
    QObject* weeklyDaysTypeModel() const { return m_day.get(); }
    QObject* monthlyWeeksTypeModel() const { return m_week.get(); }
    QObject* timeTypeModel() const { return m_timeType.get(); }
    // Minutes either side of an astronomical time.
    static constexpr int maxAstroOffset() { return 240; }

private:
    std::unique_ptr<QmlEnumListModel<RecurrenceType>> m_recurrenceType;
    std::unique_ptr<QmlEnumListModel<RecurrenceEndType>> m_recurrenceEndType;
    std::unique_ptr<QmlEnumListModel<TimeType>> m_timeType;
    std::unique_ptr<QmlEnumListModel<AstroType>> m_astroType;
    std::unique_ptr<QmlEnumListModel<EventEndType>> m_eventEndType;
    std::unique_ptr<QmlEnumListModel<DayFlag>> m_day;
    std::unique_ptr<QmlEnumListModel<WeekFlag>> m_week;
};

} // namespace V1
} // namespace Touch
