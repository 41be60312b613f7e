// The schedule page's edit commands for the theme's QML ("scheduleEditState").
#pragma once

#include <QObject>

namespace Touch {

class ScheduleEditInterface;

namespace V1 {

class QmlScheduleEditInterface : public QObject
{
    Q_OBJECT

public:
    explicit QmlScheduleEditInterface(ScheduleEditInterface* edits, QObject* parent = nullptr);

    Q_INVOKABLE void startAddNewEvent();
    Q_INVOKABLE void startEditSeries();
    Q_INVOKABLE void startEditInstance();
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void commit();
    Q_INVOKABLE void deleteSeries();
    Q_INVOKABLE void deleteInstance();

private:
    ScheduleEditInterface* m_edits = nullptr;
};

} // namespace V1
} // namespace Touch
