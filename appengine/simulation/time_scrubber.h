// TimeScrubber: watches the time cursor and reports when the user starts dragging it, where it
// is every 100 ms of the drag, and when the drag ends (any change of the current kind to
// something other than a drag, also without a drag before).
#pragma once

#include <QObject>

#include <cstdint>

class QTimer;
class TimeCursorAccess;

class TimeScrubber : public QObject
{
    Q_OBJECT
public:
    explicit TimeScrubber(TimeCursorAccess& cursor, QObject* parent = nullptr);

signals:
    void started();
    // Milliseconds.
    void timeChanged(qint64 time);
    void finished();

private:
    void onTimeTypeChanged();
    void emitCurrentTime();

    TimeCursorAccess* m_cursor;
    QTimer* m_timer = nullptr;
};
