#include "zelkor_widgets/style_animation.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

StyleAnimation::StyleAnimation(QObject* target)
    : QAbstractAnimation(target), m_startTime(QTime::currentTime())
{
}

QObject* StyleAnimation::target() const
{
    return parent();
}

int StyleAnimation::duration() const
{
    return m_duration;
}

void StyleAnimation::setDuration(int duration)
{
    m_duration = duration;
}

int StyleAnimation::delay() const
{
    return m_delay;
}

void StyleAnimation::setDelay(int delay)
{
    m_delay = delay;
}

QTime StyleAnimation::startTime() const
{
    return m_startTime;
}

void StyleAnimation::setStartTime(const QTime& time)
{
    m_startTime = time;
}

void StyleAnimation::updateTarget()
{
    QEvent event(QEvent::StyleAnimationUpdate);
    QCoreApplication::sendEvent(target(), &event);
}

bool StyleAnimation::isUpdateNeeded() const
{
    return currentTime() > m_delay;
}

void StyleAnimation::updateCurrentTime(int)
{
    QObject* object = target();
    if (!object)
        return;
    if (auto* widget = qobject_cast<QWidget*>(object)) {
        if (!widget->isVisible() || widget->window()->isMinimized()) {
            stop();
            return;
        }
    }
    if (isUpdateNeeded())
        updateTarget();
}
