// Runs one walkthrough sequence at a time and filters the application's events for it. The
// application's notify offers every event through the engine (member 16) before its receiver
// sees it: the current step watches it first and may consume it; Escape ends the walkthrough
// and still reaches its receiver; Tab and Shift+Tab never reach the widgets while a walkthrough
// runs, and step a tour forward and back. The overlay reads the current step through the
// queries below and follows stepChanged and finished.
#pragma once

#include "appengine/walkthrough/walkthrough_alignment.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <memory>

class QEvent;
class QWidget;
class WalkthroughSequence;
class WalkthroughStep;

class WalkthroughExecutor : public QObject
{
    Q_OBJECT

public:
    explicit WalkthroughExecutor(QObject* parent = nullptr);
    ~WalkthroughExecutor() override;

    // Destroys a running sequence at once, without finished, and takes the new one (null
    // leaves the executor idle); then starts it.
    void start(std::unique_ptr<WalkthroughSequence> sequence);
    // Emits finished, then destroys the sequence. Nothing happens while idle.
    void finish();
    void back();
    void next();

    bool isRunning() const { return m_sequence != nullptr; }
    WalkthroughSequence* sequence() const { return m_sequence.get(); }
    // The queries of the overlay: empty values while idle or without a current step.
    WalkthroughStep* currentStep() const;
    // The step's instruction (its title) and its explanation (its text).
    QString text() const;
    QString detail() const;
    WalkthroughAlignment tipAnchor() const;
    WalkthroughAlignment targetAnchor() const;
    // The step's rectangle when it gives one, else the whole target while the target lives,
    // else the null rectangle.
    QRect highlightRect() const;
    QWidget* target() const { return m_target.data(); }

    // True consumes the event.
    bool filterEvent(QObject* receiver, QEvent* event);

signals:
    void stepChanged();
    void finished();

private:
    void onSequenceStepChanged();

    std::unique_ptr<WalkthroughSequence> m_sequence;
    QPointer<QWidget> m_target;
};
