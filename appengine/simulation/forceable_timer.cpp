#include "appengine/simulation/forceable_timer.h"

#include <QTimer>

ForceableTimer::ForceableTimer(QObject* parent) : QObject(parent), m_timer(new QTimer(this))
{
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, &ForceableTimer::timeout);
}

void ForceableTimer::start()
{
    m_timer->start();
}

void ForceableTimer::stop()
{
    m_timer->stop();
}

bool ForceableTimer::isActive() const
{
    return m_timer->isActive();
}

void ForceableTimer::force()
{
    emit timeout();
}
