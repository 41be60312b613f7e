#include "zelkor_widgets/progress_style_animation.h"

ProgressStyleAnimation::ProgressStyleAnimation(int speed, QObject* target)
    : StyleAnimation(target), m_speed(speed)
{
}

int ProgressStyleAnimation::speed() const
{
    return m_speed;
}

void ProgressStyleAnimation::setSpeed(int speed)
{
    m_speed = speed;
}

int ProgressStyleAnimation::animationStep() const
{
    if (m_speed <= 0)
        return 0;
    // Whole steps in exact integer arithmetic: time / (1000 / speed) in floating point falls
    // just short of whole steps (500 ms at 60 a second would give 29, not 30).
    return static_cast<int>(qint64(currentTime()) * m_speed / 1000);
}

int ProgressStyleAnimation::progressStep(int width) const
{
    if (width <= 0 || m_speed <= 0)
        return 0;
    const qint64 step = animationStep();
    const qint64 position = step * width / m_speed;
    if (position % (2 * width) < width)
        return static_cast<int>(position % width);
    return static_cast<int>(width - position % width);
}

bool ProgressStyleAnimation::isUpdateNeeded() const
{
    if (!StyleAnimation::isUpdateNeeded())
        return false;
    const int step = animationStep();
    if (m_lastStep != -1 && step == m_lastStep)
        return false;
    m_lastStep = step;
    return true;
}
