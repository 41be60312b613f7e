// State actions on a real state machine: toggling posts the event of the new check state, the
// machine entering or leaving the state moves the check mark without posting.
#include "zelkor_widgets/state_action.h"

#include <QAbstractTransition>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QState>
#include <QStateMachine>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

// Records the types of the posted events the machine processes.
class RecordingMachine : public QStateMachine
{
public:
    std::vector<int> received;

protected:
    void beginSelectTransitions(QEvent* e) override
    {
        if (e && e->type() >= QEvent::User)
            received.push_back(e->type());
    }
};

// A transition taken on a plain event of one type.
class TypeTransition : public QAbstractTransition
{
public:
    explicit TypeTransition(QEvent::Type type) : m_type(type) {}

protected:
    bool eventTest(QEvent* e) override { return e->type() == m_type; }
    void onTransition(QEvent*) override {}

private:
    QEvent::Type m_type;
};

class StateActionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static const auto enter = QEvent::Type(QEvent::registerEventType());
        static const auto leave = QEvent::Type(QEvent::registerEventType());
        static const auto other = QEvent::Type(QEvent::registerEventType());
        enterType = enter;
        leaveType = leave;
        otherType = other;
        idle = new QState(&machine);
        mode = new QState(&machine);
        for (auto [from, to, type] :
             {std::make_tuple(idle, mode, enterType), std::make_tuple(idle, mode, otherType),
              std::make_tuple(mode, idle, leaveType)}) {
            auto* transition = new TypeTransition(type);
            transition->setTargetState(to);
            from->addTransition(transition);
        }
        machine.setInitialState(idle);
        machine.start();
        settle();
    }

    void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    RecordingMachine machine;
    QState* idle = nullptr;
    QState* mode = nullptr;
    QEvent::Type enterType{};
    QEvent::Type leaveType{};
    QEvent::Type otherType{};
};

TEST_F(StateActionTest, TogglingPostsTheTypeOfTheNewCheckStateAfterAnnouncingIt)
{
    StateAction action(mode);
    action.setEventTypes(enterType, leaveType);
    ASSERT_TRUE(action.isCheckable());
    std::vector<int> announced;
    QObject::connect(&action, &StateAction::aboutToPostEvent, [&](QEvent::Type type) {
        // The event is not in the machine yet when it is announced.
        EXPECT_EQ(machine.received.size(), announced.size());
        announced.push_back(type);
    });

    action.trigger();
    settle();
    EXPECT_EQ(announced, (std::vector<int>{enterType}));
    EXPECT_EQ(machine.received, (std::vector<int>{enterType}));
    EXPECT_TRUE(mode->active());
    EXPECT_TRUE(action.isChecked());

    action.trigger();
    settle();
    EXPECT_EQ(announced, (std::vector<int>{enterType, leaveType}));
    EXPECT_EQ(machine.received, (std::vector<int>{enterType, leaveType}));
    EXPECT_TRUE(idle->active());
    EXPECT_FALSE(action.isChecked());
}

TEST_F(StateActionTest, EnteringAndLeavingTheStateFollowsWithoutPosting)
{
    StateAction action(mode);
    action.setEventTypes(enterType, leaveType);
    QSignalSpy announced(&action, &StateAction::aboutToPostEvent);

    machine.postEvent(new QEvent(otherType));
    settle();
    EXPECT_TRUE(action.isChecked());
    machine.postEvent(new QEvent(leaveType));
    settle();
    EXPECT_FALSE(action.isChecked());
    EXPECT_EQ(announced.count(), 0);
    EXPECT_EQ(machine.received, (std::vector<int>{otherType, leaveType}));
}

TEST_F(StateActionTest, WithoutAnUncheckedTypeTheActionIsNotCheckableAndPostsNothing)
{
    StateAction action(mode);
    EXPECT_FALSE(action.isCheckable());
    action.setEventTypes(enterType, QEvent::Type(0));
    EXPECT_FALSE(action.isCheckable());
    QSignalSpy announced(&action, &StateAction::aboutToPostEvent);
    action.trigger();
    settle();
    EXPECT_EQ(announced.count(), 0);
    EXPECT_TRUE(machine.received.empty());
    EXPECT_TRUE(idle->active());
}

TEST_F(StateActionTest, AStateOutsideAnyMachineIsNeverPostedTo)
{
    QState loose;
    StateAction action(&loose);
    action.setEventTypes(enterType, leaveType);
    QSignalSpy announced(&action, &StateAction::aboutToPostEvent);
    action.trigger();
    EXPECT_TRUE(action.isChecked());
    EXPECT_EQ(announced.count(), 0);
}

TEST_F(StateActionTest, AStoppedMachineIsNeitherAnnouncedNorPostedTo)
{
    // The machine does not take events while it is not running: a post would be dropped with a
    // warning and the event never freed.
    static QStringList warnings;
    warnings.clear();
    QStateMachine stopped;
    auto* state = new QState(&stopped);
    stopped.setInitialState(state);
    StateAction action(state);
    action.setEventTypes(enterType, leaveType);
    QSignalSpy announced(&action, &StateAction::aboutToPostEvent);
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { warnings << text; });
    action.trigger();
    qInstallMessageHandler(previous);
    EXPECT_EQ(announced.count(), 0);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
}

} // namespace
