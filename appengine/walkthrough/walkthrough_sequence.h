// The steps of one walkthrough run, made one at a time: the sequence creates the step of the
// current index when it becomes current (also when the user goes back to it) and hands the step
// it replaces to deleteLater, so a step is never deleted inside its own signal. Action-driven
// sequences (navigation mode 0) move on only when a step completes; tours (mode 1) also step
// with back and next. Completing the last step completes the sequence; a step's cancellation
// cancels it. The walkthrough executor owns and runs it.
#pragma once

#include "appengine/abstract_walkthrough_sequence.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class TovikAppEngine;
class WalkthroughStep;

class WalkthroughSequence : public QObject, public AbstractWalkthroughSequence
{
    Q_OBJECT

public:
    enum NavigationMode { ActionDriven = 0, Tour = 1 };

    WalkthroughSequence(TovikAppEngine& engine, int navigationMode, unsigned stepCount,
                        QObject* parent = nullptr);
    // Hands the current step to deleteLater.
    ~WalkthroughSequence() override;

    // The tool tip's small heading.
    virtual QString title() const = 0;
    // Puts the user interface into the state the first step expects; called once by start.
    virtual void prepare();
    // A new step for an index from 0 to stepCount - 1; null for any other index.
    virtual std::unique_ptr<WalkthroughStep> createStep(unsigned index) = 0;

    // Prepares, then shows step 0.
    void start();
    // Tours only: the step before, never below the first.
    void back();
    // Tours only: the next step; on the last one the sequence completes.
    void next();

    WalkthroughStep* currentStep() const { return m_currentStep.data(); }
    int navigationMode() const { return m_navigationMode; }
    unsigned stepIndex() const { return m_stepIndex; }
    unsigned stepCount() const { return m_stepCount; }
    TovikAppEngine& engine() const { return m_engine; }

signals:
    void stepChanged();
    void completed();
    void cancelled();

private:
    void advance();
    void showStep();
    void dropCurrentStep();
    // A sequence that cannot show its step (a programming error of the concrete sequence):
    // a debug build has stopped at its assertion already; a release build prints the error
    // and ends the walkthrough. Nothing of the sequence is touched afterwards.
    void failStep(const char* check, int line);

    TovikAppEngine& m_engine;
    QPointer<WalkthroughStep> m_currentStep;
    int m_navigationMode;
    unsigned m_stepIndex = 0;
    unsigned m_stepCount;
};
