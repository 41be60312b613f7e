#include "zelkor_core/state_machine_event_transition.h"
#include "zelkor_core/zelkor_state.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QStateMachine>
#include <gtest/gtest.h>

namespace {

const QEvent::Type modeEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type otherEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class ModeEvent : public QEvent
{
public:
    explicit ModeEvent(QEvent::Type type) : QEvent(type) {}
};

void processEvents()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace

TEST(ZelkorState, NameIsTheObjectName)
{
    ZelkorState parent("Arrange", QState::ParallelStates);
    ZelkorState child("Select", &parent);
    EXPECT_EQ(parent.objectName(), "Arrange");
    EXPECT_EQ(parent.childMode(), QState::ParallelStates);
    EXPECT_EQ(child.objectName(), "Select");
    EXPECT_EQ(child.childMode(), QState::ExclusiveStates);
    EXPECT_EQ(child.parentState(), &parent);
}

TEST(StateMachineEventTransition, FiresOnlyOnItsEventType)
{
    QStateMachine machine;
    auto* closed = new ZelkorState("Closed", &machine);
    auto* open = new ZelkorState("Open", &machine);
    auto* transition = new StateMachineEventTransition(modeEvent);
    transition->setTargetState(open);
    closed->addTransition(transition);
    machine.setInitialState(closed);
    machine.start();
    processEvents();
    ASSERT_TRUE(machine.configuration().contains(closed));

    machine.postEvent(new ModeEvent(otherEvent));
    processEvents();
    EXPECT_TRUE(machine.configuration().contains(closed));

    QSignalSpy entered(open, &QState::entered);
    machine.postEvent(new ModeEvent(modeEvent));
    processEvents();
    EXPECT_TRUE(machine.configuration().contains(open));
    EXPECT_EQ(entered.count(), 1);
    EXPECT_EQ(transition->eventType(), modeEvent);
}

TEST(StateMachineEventTransition, IgnoresSignalAndWrappedEvents)
{
    class Probe : public StateMachineEventTransition
    {
    public:
        using StateMachineEventTransition::StateMachineEventTransition;
        bool test(QEvent* event) { return eventTest(event); }
    };
    Probe probe(modeEvent);
    QEvent signalEvent(QEvent::StateMachineSignal);
    QEvent wrappedEvent(QEvent::StateMachineWrapped);
    ModeEvent own(modeEvent);
    EXPECT_FALSE(probe.test(&signalEvent));
    EXPECT_FALSE(probe.test(&wrappedEvent));
    EXPECT_FALSE(probe.test(nullptr));
    EXPECT_TRUE(probe.test(&own));
}
