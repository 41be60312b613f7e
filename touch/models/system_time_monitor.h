// Tells the touch interface when the wall-clock minute changes, so that clocks and "now"
// markers redraw once a minute rather than on every one-second tick.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <functional>

namespace Touch {

class SystemTimeMonitor : public QObject
{
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;

    // The clock defaults to QDateTime::currentDateTime; the timer starts at once.
    explicit SystemTimeMonitor(QObject* parent = nullptr, Clock clock = Clock());

    // One reading of the clock; announces when its minute differs from the last announced one.
    void tick();
    // Reads another clock from now on (empty: QDateTime::currentDateTime) and announces its
    // time at once; a simulated station follows the simulation's clock this way.
    void setClock(Clock clock);
    QDateTime lastTime() const { return m_lastTime; }
    // Announces the clock's time again, for a clock shown only now: a window loaded after the
    // last announcement would otherwise show its own reading until the next minute.
    void announce();

signals:
    void systemTimeChanged(const QDateTime& time);

private:
    QTimer m_timer;
    QDateTime m_lastTime;
    Clock m_clock;
};

} // namespace Touch
