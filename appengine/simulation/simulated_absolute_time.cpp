#include "appengine/simulation/simulated_absolute_time.h"

#include "appengine/style_hooks.h"
#include "appengine/theme_icon_hook.h"

#include <QAction>

#include <algorithm>

SimulatedAbsoluteTime::SimulatedAbsoluteTime(SteadySource steady, LocalSource local,
                                             QObject* parent)
    : QObject(parent), m_steady(std::move(steady)), m_local(std::move(local)),
      m_anchorInstant(now())
{
    m_timer.setInterval(1000);
    m_resetAction = new QAction(this);
    connect(m_resetAction, &QAction::triggered, this, &SimulatedAbsoluteTime::resetToNow);
    connect(&m_timer, &QTimer::timeout, this, &SimulatedAbsoluteTime::tick);
    resetToNow();
    retranslate();
    updateIcon();
}

SimulatedAbsoluteTime::~SimulatedAbsoluteTime() = default;

SimulatedAbsoluteTime::Instant SimulatedAbsoluteTime::now() const
{
    return m_steady ? m_steady() : std::chrono::steady_clock::now();
}

QDateTime SimulatedAbsoluteTime::dateTime() const
{
    return dateTimeAt(now());
}

QDateTime SimulatedAbsoluteTime::dateTimeAt(Instant instant) const
{
    // A stopped clock counts as rate 0 whatever the stored rate.
    const std::int64_t rate = isRunning() ? m_rate : 0;
    const std::chrono::nanoseconds scaled = (instant - m_anchorInstant) * rate;
    const auto seconds = std::chrono::round<std::chrono::seconds>(scaled);
    return m_anchorDateTime.addSecs(seconds.count());
}

void SimulatedAbsoluteTime::setDateTime(const QDate& date, const QTime& time)
{
    setDateTime(QDateTime(date, time, Qt::UTC));
}

void SimulatedAbsoluteTime::setDateTime(const QDateTime& dateTime)
{
    setDateTime(dateTime, now());
}

void SimulatedAbsoluteTime::setDateTime(const QDateTime& dateTime, Instant anchor)
{
    m_anchorInstant = anchor;
    if (dateTime == m_anchorDateTime && dateTime.timeSpec() == m_anchorDateTime.timeSpec())
        return;
    m_anchorDateTime = dateTime;
    emit timeChanged(m_anchorDateTime);
}

void SimulatedAbsoluteTime::resetToNow()
{
    const QDateTime local = m_local ? m_local() : QDateTime::currentDateTime();
    setDateTime(local.date(), local.time());
}

void SimulatedAbsoluteTime::setRate(std::uint32_t rate)
{
    const std::uint32_t bounded = rate == 0 ? 1 : std::min(rate, maximumRate);
    if (bounded == m_rate)
        return;
    catchUp();
    m_rate = bounded;
    m_timer.setInterval(std::max(static_cast<int>(1000 / m_rate), minimumIntervalMs));
    emit rateChanged(m_rate);
}

void SimulatedAbsoluteTime::start()
{
    m_anchorInstant = now();
    m_timer.start();
}

void SimulatedAbsoluteTime::stop()
{
    catchUp();
    m_timer.stop();
}

void SimulatedAbsoluteTime::reset()
{
    resetToNow();
    if (m_rate == 1)
        return;
    catchUp();
    m_rate = 1;
    m_timer.setInterval(1000);
    emit rateChanged(m_rate);
}

void SimulatedAbsoluteTime::catchUp()
{
    const Instant instant = now();
    const QDateTime reached = dateTimeAt(instant);
    m_anchorInstant = instant;
    if (reached == m_anchorDateTime)
        return;
    m_anchorDateTime = reached;
    emit timeChanged(m_anchorDateTime);
}

void SimulatedAbsoluteTime::tick()
{
    emit timeChanged(dateTime());
}

void SimulatedAbsoluteTime::retranslate()
{
    StyleHooks::setActionText(m_resetAction, tr("Reset"),
                              tr("Set the simulated date and time to the current time"));
}

void SimulatedAbsoluteTime::updateIcon()
{
    m_resetAction->setIcon(ThemeIconHook::icon(QStringLiteral("reset")));
}
