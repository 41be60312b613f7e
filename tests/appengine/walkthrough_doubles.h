// Test doubles of the walkthrough framework: a step whose target, rectangle, texts and anchors
// the test sets and that can be told to complete or cancel; a sequence that makes such steps
// (or none for chosen indexes) and logs what it is asked; an availability the test switches;
// and a walkthrough over them.
#pragma once

#include "appengine/walkthrough/walkthrough.h"
#include "appengine/walkthrough/walkthrough_availability.h"
#include "appengine/walkthrough/walkthrough_sequence.h"
#include "appengine/walkthrough/walkthrough_step.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace WalkthroughTest {

using Log = std::vector<std::string>;

class ScriptedStep : public WalkthroughStep
{
public:
    explicit ScriptedStep(unsigned index) : index(index) {}

    QWidget* targetWidget() const override { return target.data(); }
    QRect targetRect() const override { return rect; }
    QString title() const override { return QStringLiteral("Step %1").arg(index); }
    QString text() const override { return QStringLiteral("Detail %1").arg(index); }
    WalkthroughAlignment toolTipAlignment() const override { return 0x0102; }
    WalkthroughAlignment targetAnchor() const override { return 0x0100; }
    bool handleEvent(QObject* receiver, QEvent* event) override
    {
        return onEvent ? onEvent(*this, receiver, event) : false;
    }

    void complete() { emit completed(); }
    void cancel() { emit cancelled(); }

    unsigned index;
    QPointer<QWidget> target;
    QRect rect;
    std::function<bool(ScriptedStep&, QObject*, QEvent*)> onEvent;
};

class ScriptedSequence : public WalkthroughSequence
{
public:
    ScriptedSequence(TovikAppEngine& engine, int mode, unsigned count, Log* log = nullptr)
        : WalkthroughSequence(engine, mode, count), m_log(log)
    {
        // Connected before any executor's connections, so these notes come first.
        connect(this, &WalkthroughSequence::completed, this, [this] { note("completed"); });
        connect(this, &WalkthroughSequence::cancelled, this, [this] { note("cancelled"); });
    }
    ~ScriptedSequence() override { note("destroyed"); }

    QString title() const override { return QStringLiteral("Scripted"); }
    void prepare() override { note("prepare"); }
    std::unique_ptr<WalkthroughStep> createStep(unsigned index) override
    {
        note("create " + std::to_string(index));
        if (nullSteps.count(index))
            return nullptr;
        if (makeStep)
            return makeStep(index);
        auto step = std::make_unique<ScriptedStep>(index);
        step->target = target;
        step->rect = rect;
        step->onEvent = onEvent;
        return step;
    }

    // The current step, when it is a scripted one.
    ScriptedStep* step() const { return dynamic_cast<ScriptedStep*>(currentStep()); }

    std::set<unsigned> nullSteps;
    // Makes the steps instead of scripted ones when set.
    std::function<std::unique_ptr<WalkthroughStep>(unsigned)> makeStep;
    // Given to every step made.
    QPointer<QWidget> target;
    QRect rect;
    std::function<bool(ScriptedStep&, QObject*, QEvent*)> onEvent;

private:
    void note(const std::string& entry)
    {
        if (m_log)
            m_log->push_back(entry);
    }

    Log* m_log;
};

class SwitchedAvailability : public WalkthroughAvailability
{
public:
    explicit SwitchedAvailability(bool available) : available(available) {}
    bool isAvailable() const override { return available; }
    void set(bool value)
    {
        available = value;
        emitAvailabilityChanged();
    }
    bool available;
};

// A walkthrough with a fixed id and title; its sequence, while it is available, comes from the
// factory (none without one).
class PlainWalkthrough : public Walkthrough
{
public:
    using Factory = std::function<std::unique_ptr<WalkthroughSequence>()>;

    PlainWalkthrough(const QUuid& id, const QString& title,
                     std::unique_ptr<WalkthroughAvailability> availability, Factory factory = {})
        : Walkthrough(std::move(availability)), m_id(id), m_title(title),
          m_factory(std::move(factory))
    {
    }
    const QUuid& id() const override { return m_id; }
    QString title() const override { return m_title; }
    std::unique_ptr<WalkthroughSequence> createSequence() override
    {
        if (!isAvailable() || !m_factory)
            return nullptr;
        return m_factory();
    }

private:
    QUuid m_id;
    QString m_title;
    Factory m_factory;
};

} // namespace WalkthroughTest
