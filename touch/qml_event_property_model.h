// The event being added or edited on the schedule page, as the theme's QML edits it
// ("eventEditProperties"): dates as UTC-midnight date-times, enumerations in their QML form,
// day and week sets as "bitvector" values, the duration as days, hours and minutes.
#pragma once

#include "touch/qml_enums.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QTime>
#include <QVariant>

namespace Touch {

class EventPropertyModelInterface;

namespace V1 {

class QmlEventPropertyModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QDateTime startDate READ startDate WRITE setStartDate NOTIFY startDateChanged)
    Q_PROPERTY(Touch::V1::TimeType startTimeType READ startTimeType WRITE setStartTimeType NOTIFY
                   startTimeTypeChanged)
    Q_PROPERTY(
        QString startTimeTypeString READ startTimeTypeString NOTIFY startTimeTypeStringChanged)
    Q_PROPERTY(QTime startTime READ startTime WRITE setStartTime NOTIFY startTimeChanged)
    Q_PROPERTY(Touch::V1::AstroType startAstro READ startAstro WRITE setStartAstro NOTIFY
                   startAstroTypeChanged)
    Q_PROPERTY(QString startAstroString READ startAstroString NOTIFY startAstroStringChanged)
    Q_PROPERTY(int startOffset READ startOffset WRITE setStartOffset NOTIFY startOffsetChanged)
    Q_PROPERTY(Touch::V1::EventEndType eventEndType READ eventEndType WRITE setEventEndType NOTIFY
                   eventEndTypeChanged)
    Q_PROPERTY(QString eventEndTypeString READ eventEndTypeString NOTIFY eventEndTypeStringChanged)
    Q_PROPERTY(QDateTime endDate READ endDate WRITE setEndDate NOTIFY endDateChanged)
    Q_PROPERTY(QTime endTime READ endTime WRITE setEndTime NOTIFY endTimeChanged)
    Q_PROPERTY(
        Touch::V1::AstroType endAstro READ endAstro WRITE setEndAstro NOTIFY endAstroTypeChanged)
    Q_PROPERTY(QString endAstroString READ endAstroString NOTIFY endAstroStringChanged)
    Q_PROPERTY(int endOffset READ endOffset WRITE setEndOffset NOTIFY endAstroOffsetChanged)
    Q_PROPERTY(
        QList<int> endDuration READ endDuration WRITE setEndDuration NOTIFY endDurationChanged)
    Q_PROPERTY(QString endDurationString READ endDurationString NOTIFY endDurationStringChanged)
    Q_PROPERTY(Touch::V1::RecurrenceType recurrenceType READ recurrenceType WRITE setRecurrenceType
                   NOTIFY recurrenceTypeChanged)
    Q_PROPERTY(
        QString recurrenceTypeString READ recurrenceTypeString NOTIFY recurrenceTypeStringChanged)
    Q_PROPERTY(uint recurrenceDailyFrequency READ recurrenceDailyFrequency WRITE
                   setRecurrenceDailyFrequency NOTIFY recurrenceDailyFrequencyChanged)
    Q_PROPERTY(uint recurrenceDayOfMonth READ recurrenceDayOfMonth WRITE setRecurrenceDayOfMonth
                   NOTIFY recurrenceDayOfMonthChanged)
    Q_PROPERTY(QVariant weeklyDays READ weeklyDays WRITE setWeeklyDays NOTIFY weeklyDaysChanged)
    Q_PROPERTY(QString weeklyDaysString READ weeklyDaysString NOTIFY weeklyDaysStringChanged)
    Q_PROPERTY(QVariant monthlyWeeklyDays READ monthlyWeeklyDays WRITE setMonthlyWeeklyDays NOTIFY
                   monthlyWeeklyDaysChanged)
    Q_PROPERTY(QString monthlyWeeklyDaysString READ monthlyWeeklyDaysString NOTIFY
                   monthlyWeeklyDaysStringChanged)
    Q_PROPERTY(QVariant monthlyWeeksStatus READ monthlyWeeksStatus WRITE setMonthlyWeeksStatus
                   NOTIFY monthlyOnWeeksChanged)
    Q_PROPERTY(QString monthlyWeeks READ monthlyWeeks NOTIFY monthlyOnWeeksStringChanged)
    Q_PROPERTY(Touch::V1::RecurrenceEndType recurrenceEndType READ recurrenceEndType WRITE
                   setRecurrenceEndType NOTIFY recurrenceEndTypeChanged)
    Q_PROPERTY(QString recurrenceEndTypeString READ recurrenceEndTypeString NOTIFY
                   recurrenceEndTypeStringChanged)
    Q_PROPERTY(QDateTime recurrenceEndDate READ recurrenceEndDate WRITE setRecurrenceEndDate NOTIFY
                   recurrenceEndDateChanged)
    Q_PROPERTY(uint recurrenceEndCount READ recurrenceEndCount WRITE setRecurrenceEndCount NOTIFY
                   recurrenceEndCountChanged)

public:
    explicit QmlEventPropertyModel(EventPropertyModelInterface* properties,
                                   QObject* parent = nullptr);

    QDateTime startDate() const;
    void setStartDate(const QDateTime& value);
    TimeType startTimeType() const;
    void setStartTimeType(TimeType value);
    QString startTimeTypeString() const;
    QTime startTime() const;
    void setStartTime(const QTime& value);
    AstroType startAstro() const;
    void setStartAstro(AstroType value);
    QString startAstroString() const;
    int startOffset() const;
    void setStartOffset(int value);
    EventEndType eventEndType() const;
    void setEventEndType(EventEndType value);
    QString eventEndTypeString() const;
    QDateTime endDate() const;
    void setEndDate(const QDateTime& value);
    QTime endTime() const;
    void setEndTime(const QTime& value);
    AstroType endAstro() const;
    void setEndAstro(AstroType value);
    QString endAstroString() const;
    int endOffset() const;
    void setEndOffset(int value);
    QList<int> endDuration() const;
    void setEndDuration(const QList<int>& value);
    QString endDurationString() const;
    RecurrenceType recurrenceType() const;
    void setRecurrenceType(RecurrenceType value);
    QString recurrenceTypeString() const;
    uint recurrenceDailyFrequency() const;
    void setRecurrenceDailyFrequency(uint value);
    uint recurrenceDayOfMonth() const;
    void setRecurrenceDayOfMonth(uint value);
    QVariant weeklyDays() const;
    void setWeeklyDays(const QVariant& value);
    QString weeklyDaysString() const;
    QVariant monthlyWeeklyDays() const;
    void setMonthlyWeeklyDays(const QVariant& value);
    QString monthlyWeeklyDaysString() const;
    QVariant monthlyWeeksStatus() const;
    void setMonthlyWeeksStatus(const QVariant& value);
    QString monthlyWeeks() const;
    RecurrenceEndType recurrenceEndType() const;
    void setRecurrenceEndType(RecurrenceEndType value);
    QString recurrenceEndTypeString() const;
    QDateTime recurrenceEndDate() const;
    void setRecurrenceEndDate(const QDateTime& value);
    uint recurrenceEndCount() const;
    void setRecurrenceEndCount(uint value);

signals:
    void startDateChanged(const QDateTime& value);
    void startTimeTypeChanged(TimeType value);
    void startTimeTypeStringChanged(const QString& value);
    void startTimeChanged(const QTime& value);
    void startAstroTypeChanged(AstroType value);
    void startAstroStringChanged(const QString& value);
    void startOffsetChanged(int value);
    void eventEndTypeChanged(EventEndType value);
    void eventEndTypeStringChanged(const QString& value);
    void endDateChanged(const QDateTime& value);
    void endTimeChanged(const QTime& value);
    void endAstroTypeChanged(AstroType value);
    void endAstroStringChanged(const QString& value);
    void endAstroOffsetChanged(int value);
    void endDurationChanged(const QList<int>& value);
    void endDurationStringChanged(const QString& value);
    void recurrenceTypeChanged(RecurrenceType value);
    void recurrenceTypeStringChanged(const QString& value);
    void recurrenceDailyFrequencyChanged(uint value);
    void weeklyDaysChanged(const QVariant& value);
    void weeklyDaysStringChanged(const QString& value);
    void recurrenceEndTypeChanged(RecurrenceEndType value);
    void recurrenceEndTypeStringChanged(const QString& value);
    void recurrenceEndDateChanged(const QDateTime& value);
    void recurrenceEndCountChanged(uint value);
    void recurrenceDayOfMonthChanged(uint value);
    void monthlyWeeklyDaysChanged(const QVariant& value);
    void monthlyOnWeeksChanged(const QVariant& value);
    void monthlyWeeklyDaysStringChanged(const QString& value);
    void monthlyOnWeeksStringChanged(const QString& value);

private:
    EventPropertyModelInterface* m_properties = nullptr;
};

} // namespace V1
} // namespace Touch
