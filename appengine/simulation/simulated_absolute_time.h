// SimulatedAbsoluteTime: the project simulation's calendar clock. It runs at 1 to 3600 times
// real time while its timer is active, stands still otherwise, and moves in whole seconds. Its
// value is the local wall-clock date and time labelled UTC, so it never shifts for daylight
// saving. Main thread only.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>

class QAction;

class SimulatedAbsoluteTime : public QObject
{
    Q_OBJECT
public:
    using Instant = std::chrono::steady_clock::time_point;
    using SteadySource = std::function<Instant()>;
    // The local current date and time.
    using LocalSource = std::function<QDateTime()>;

    static constexpr std::uint32_t maximumRate = 3600;
    static constexpr int minimumIntervalMs = 16;

    // Empty sources: the steady clock and QDateTime::currentDateTime.
    explicit SimulatedAbsoluteTime(SteadySource steady = {}, LocalSource local = {},
                                   QObject* parent = nullptr);
    ~SimulatedAbsoluteTime() override;

    QDateTime dateTime() const;
    QDateTime dateTimeAt(Instant instant) const;
    std::uint32_t rate() const { return m_rate; }
    bool isRunning() const { return m_timer.isActive(); }
    int tickInterval() const { return m_timer.interval(); }

    void setDateTime(const QDate& date, const QTime& time);
    void setDateTime(const QDateTime& dateTime);
    void setDateTime(const QDateTime& dateTime, Instant anchor);
    void resetToNow();
    // 0 becomes 1, more than 3600 becomes 3600.
    void setRate(std::uint32_t rate);
    void start();
    void stop();
    // Now, at rate 1.
    void reset();

    QAction* resetAction() const { return m_resetAction; }
    void retranslate();
    void updateIcon();

signals:
    void timeChanged(const QDateTime& dateTime);
    void rateChanged(uint rate);

private:
    void catchUp();
    void tick();
    Instant now() const;

    SteadySource m_steady;
    LocalSource m_local;
    QDateTime m_anchorDateTime;
    Instant m_anchorInstant;
    std::uint32_t m_rate = 1;
    QTimer m_timer;
    QAction* m_resetAction = nullptr;
};
