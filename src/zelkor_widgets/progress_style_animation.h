// The style animation of a busy progress bar: it counts animation steps at a given speed and
// repaints its bar at most once per step; the style moves the bar's stripes by the step.
#pragma once

#include "zelkor_widgets/style_animation.h"

class ProgressStyleAnimation : public StyleAnimation
{
    Q_OBJECT
public:
    ProgressStyleAnimation(int speed, QObject* target);

    int speed() const;
    void setSpeed(int speed);

    // Steps since the start at `speed` steps a second.
    int animationStep() const;
    // A position that travels from 0 to `width` and back, one width per second.
    int progressStep(int width) const;

    // True once per new step.
    bool isUpdateNeeded() const override;

private:
    int m_speed;
    mutable int m_lastStep = -1;
};
