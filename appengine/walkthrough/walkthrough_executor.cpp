#include "appengine/walkthrough/walkthrough_executor.h"

#include "appengine/walkthrough/walkthrough_sequence.h"
#include "appengine/walkthrough/walkthrough_step.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

WalkthroughExecutor::WalkthroughExecutor(QObject* parent) : QObject(parent) {}

WalkthroughExecutor::~WalkthroughExecutor()
{
    // A sequence hands its step to deleteLater, because it may end inside the step's own
    // signal; the executor never goes there, and once it goes the event loop may not turn again.
    if (m_sequence)
        delete m_sequence->currentStep();
}

void WalkthroughExecutor::start(std::unique_ptr<WalkthroughSequence> sequence)
{
    if (m_sequence) {
        disconnect(m_sequence.get(), nullptr, this, nullptr);
        m_sequence.reset();
        m_target.clear();
    }
    m_sequence = std::move(sequence);
    if (!m_sequence)
        return;
    WalkthroughSequence* running = m_sequence.get();
    connect(running, &WalkthroughSequence::stepChanged, this,
            &WalkthroughExecutor::onSequenceStepChanged);
    connect(running, &WalkthroughSequence::completed, this, &WalkthroughExecutor::finish);
    connect(running, &WalkthroughSequence::cancelled, this, &WalkthroughExecutor::finish);
    running->start();
    // A sequence that could not show its first step has ended already.
    if (m_sequence.get() != running)
        return;
    emit stepChanged();
}

void WalkthroughExecutor::finish()
{
    WalkthroughSequence* const ending = m_sequence.get();
    if (!ending)
        return;
    emit finished();
    // A handler of finished may have started another walkthrough already; that one stays.
    if (m_sequence.get() != ending)
        return;
    std::unique_ptr<WalkthroughSequence> ended = std::move(m_sequence);
    disconnect(ended.get(), nullptr, this, nullptr);
    m_target.clear();
    ended.reset();
}

void WalkthroughExecutor::back()
{
    if (m_sequence)
        m_sequence->back();
}

void WalkthroughExecutor::next()
{
    if (m_sequence)
        m_sequence->next();
}

WalkthroughStep* WalkthroughExecutor::currentStep() const
{
    return m_sequence ? m_sequence->currentStep() : nullptr;
}

QString WalkthroughExecutor::text() const
{
    const WalkthroughStep* step = currentStep();
    return step ? step->title() : QString();
}

QString WalkthroughExecutor::detail() const
{
    const WalkthroughStep* step = currentStep();
    return step ? step->text() : QString();
}

WalkthroughAlignment WalkthroughExecutor::tipAnchor() const
{
    const WalkthroughStep* step = currentStep();
    return step ? step->toolTipAlignment() : WalkthroughAlignment(0);
}

WalkthroughAlignment WalkthroughExecutor::targetAnchor() const
{
    const WalkthroughStep* step = currentStep();
    return step ? step->targetAnchor() : WalkthroughAlignment(0);
}

QRect WalkthroughExecutor::highlightRect() const
{
    const WalkthroughStep* step = currentStep();
    if (!step)
        return QRect();
    const QRect rect = step->targetRect();
    if (rect.isValid())
        return rect;
    if (m_target)
        return QRect(0, 0, m_target->width(), m_target->height());
    return QRect();
}

bool WalkthroughExecutor::filterEvent(QObject* receiver, QEvent* event)
{
    if (!m_sequence)
        return false;
    if (WalkthroughStep* step = m_sequence->currentStep()) {
        if (step->handleEvent(receiver, event))
            return true;
        // The step may have ended the walkthrough.
        if (!m_sequence)
            return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    // A key press reaches notify for the platform window first and is then passed on to the
    // widget with the focus: a Tab consumed at the window goes no further, so it steps once.
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Escape:
        finish();
        return false;
    case Qt::Key_Tab:
        m_sequence->next();
        return true;
    case Qt::Key_Backtab:
        m_sequence->back();
        return true;
    default:
        return false;
    }
}

void WalkthroughExecutor::onSequenceStepChanged()
{
    const WalkthroughStep* step = m_sequence ? m_sequence->currentStep() : nullptr;
    m_target = step ? step->targetWidget() : nullptr;
    emit stepChanged();
}
