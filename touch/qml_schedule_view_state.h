// The schedule page's view state as the theme's QML sees it ("scheduleState"): the selected
// day, the shown date range, the space and tag-set filters and the selected occurrence.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QVariant>

namespace Touch {

class ScheduleViewState;

namespace V1 {

class QmlScheduleViewState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(
        QDateTime selectedDate READ selectedDate WRITE setSelectedDate NOTIFY selectedDateChanged)
    Q_PROPERTY(QDateTime scheduleStart READ scheduleStart NOTIFY scheduleStartChanged)
    Q_PROPERTY(QDateTime scheduleEnd READ scheduleEnd NOTIFY scheduleEndChanged)
    Q_PROPERTY(QVariant visibleSpaces READ visibleSpaces NOTIFY eventFiltersChanged)
    Q_PROPERTY(QVariant visibleTagSets READ visibleTagSets NOTIFY eventFiltersChanged)

public:
    explicit QmlScheduleViewState(ScheduleViewState* state, QObject* parent = nullptr);

    QDateTime selectedDate() const;
    void setSelectedDate(const QDateTime& date);
    QDateTime scheduleStart() const;
    QDateTime scheduleEnd() const;
    QVariant visibleSpaces() const;
    QVariant visibleTagSets() const;

    Q_INVOKABLE void expandDateRangeForward();
    Q_INVOKABLE void expandDateRangeBackward();
    Q_INVOKABLE void setEventsForSpaceVisible(uint spaceId, bool visible);
    Q_INVOKABLE void setEventsForTagSetVisible(uint tagSetId, bool visible);
    Q_INVOKABLE void selectInstance(int eventId, const QDateTime& date);
    Q_INVOKABLE void clearSelection();

signals:
    void selectedDateChanged(const QDateTime& date);
    void scheduleStartChanged(const QDateTime& date);
    void scheduleEndChanged(const QDateTime& date);
    void eventFiltersChanged();
    void instanceSelectionChanged();

private:
    ScheduleViewState* m_state = nullptr;
};

} // namespace V1
} // namespace Touch
