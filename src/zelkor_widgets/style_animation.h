// An animation that a style runs for one animated control: while it runs it asks the control to
// repaint itself (a StyleAnimationUpdate event) and it stops once the control is hidden or its
// window minimised. Lives as the child of the control it animates.
#pragma once

#include <QAbstractAnimation>
#include <QTime>

class StyleAnimation : public QAbstractAnimation
{
    Q_OBJECT
public:
    explicit StyleAnimation(QObject* target);

    QObject* target() const;

    int duration() const override;
    void setDuration(int duration);
    int delay() const;
    void setDelay(int delay);
    QTime startTime() const;
    void setStartTime(const QTime& time);

    // Sends a StyleAnimationUpdate event to the target at once.
    void updateTarget();

    // True once the current time is past the delay.
    virtual bool isUpdateNeeded() const;

protected:
    void updateCurrentTime(int time) override;

private:
    int m_delay = 0;
    int m_duration = -1; // endless
    QTime m_startTime;
};
