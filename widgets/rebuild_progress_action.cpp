#include "widgets/rebuild_progress_action.h"

#include <QEasingCurve>
#include <QEvent>
#include <QTimeLine>
#include <QTimer>

namespace {

constexpr int showDelayMs = 500;
constexpr int turnMs = 1000;
constexpr int turnFrames = 5760;

} // namespace

RebuildProgressAction::RebuildProgressAction(QObject* parent,
                                             RebuildProgressWidget::PendingCount pendingCount)
    : QWidgetAction(parent), m_pendingCount(std::move(pendingCount)), m_delay(new QTimer(this)),
      m_timeLine(new QTimeLine(turnMs, this))
{
    m_delay->setSingleShot(true);
    // A coarse timer may fire a little early, showing a rebuild shorter than the delay.
    m_delay->setTimerType(Qt::PreciseTimer);
    m_delay->setInterval(showDelayMs);
    connect(m_delay, &QTimer::timeout, this, [this] { setVisible(true); });

    m_timeLine->setEasingCurve(QEasingCurve::Linear);
    m_timeLine->setLoopCount(0);
    m_timeLine->setFrameRange(0, turnFrames);

    setVisible(false);
    connect(this, &QAction::changed, this, &RebuildProgressAction::updateAnimation);
}

void RebuildProgressAction::setRebuilding(bool rebuilding)
{
    if (!rebuilding) {
        m_delay->stop();
        setVisible(false);
        return;
    }
    if (!m_delay->isActive())
        m_delay->start();
}

QWidget* RebuildProgressAction::createWidget(QWidget* parent)
{
    auto* widget = new RebuildProgressWidget(parent, m_pendingCount);
    connect(m_timeLine, &QTimeLine::frameChanged, widget, &RebuildProgressWidget::setProgress);
    widget->installEventFilter(this);
    connect(widget, &QObject::destroyed, this, &RebuildProgressAction::updateAnimation,
            Qt::QueuedConnection);
    return widget;
}

bool RebuildProgressAction::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
        updateAnimation();
    return QWidgetAction::eventFilter(watched, event);
}

void RebuildProgressAction::updateAnimation()
{
    bool shown = false;
    if (isVisible()) {
        for (QWidget* widget : createdWidgets())
            shown = shown || widget->isVisible();
    }
    const bool running = m_timeLine->state() == QTimeLine::Running;
    if (shown && !running)
        m_timeLine->start();
    else if (!shown && running)
        m_timeLine->stop();
}
