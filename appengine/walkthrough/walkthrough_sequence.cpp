#include "appengine/walkthrough/walkthrough_sequence.h"

#include "appengine/walkthrough/walkthrough_step.h"

#include "zelkor_core/assertions.h"

#include <QtGlobal>

WalkthroughSequence::WalkthroughSequence(TovikAppEngine& engine, int navigationMode,
                                         unsigned stepCount, QObject* parent)
    : QObject(parent), m_engine(engine), m_navigationMode(navigationMode), m_stepCount(stepCount)
{
}

WalkthroughSequence::~WalkthroughSequence()
{
    dropCurrentStep();
}

void WalkthroughSequence::prepare() {}

void WalkthroughSequence::start()
{
    prepare();
    m_stepIndex = 0;
    showStep();
}

void WalkthroughSequence::back()
{
    if (m_navigationMode != Tour || m_stepIndex == 0)
        return;
    --m_stepIndex;
    showStep();
}

void WalkthroughSequence::next()
{
    if (m_navigationMode == Tour)
        advance();
}

void WalkthroughSequence::advance()
{
    if (m_stepIndex + 1 >= m_stepCount) {
        // The executor may destroy the sequence on this signal.
        emit completed();
        return;
    }
    ++m_stepIndex;
    showStep();
}

void WalkthroughSequence::showStep()
{
    if (m_stepIndex >= m_stepCount) {
        Q_ASSERT_X(m_stepIndex < m_stepCount, "WalkthroughSequence", "stepIndex < stepCount");
        failStep("stepIndex < stepCount", __LINE__);
        return;
    }
    dropCurrentStep();
    m_currentStep = createStep(m_stepIndex).release();
    if (!m_currentStep) {
        Q_ASSERT_X(m_currentStep, "WalkthroughSequence", "currentStep");
        failStep("currentStep", __LINE__);
        return;
    }
    connect(m_currentStep.data(), &WalkthroughStep::completed, this, &WalkthroughSequence::advance);
    connect(m_currentStep.data(), &WalkthroughStep::cancelled, this,
            &WalkthroughSequence::cancelled);
    emit stepChanged();
}

void WalkthroughSequence::dropCurrentStep()
{
    if (!m_currentStep)
        return;
    disconnect(m_currentStep.data(), nullptr, this, nullptr);
    m_currentStep->deleteLater();
    m_currentStep.clear();
}

void WalkthroughSequence::failStep(const char* check, int line)
{
    qWarning("Error %s at line %d in file %s", check, line, ZelkorDetail::sourcePath(__FILE__));
    emit cancelled();
}
