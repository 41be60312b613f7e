// A mode-machine transition that fires on its event type only when its confirmation, asked
// right then, agrees. The confirmation must not open nested event loops: the machine is in the
// middle of selecting transitions.
#pragma once

#include <QAbstractTransition>
#include <QEvent>

#include <functional>

class ConfirmedEventTransition : public QAbstractTransition
{
public:
    // An empty confirmation throws std::bad_function_call when the event is tested.
    ConfirmedEventTransition(QEvent::Type type, std::function<bool()> confirmation);

protected:
    bool eventTest(QEvent* event) override;
    void onTransition(QEvent* event) override;

private:
    QEvent::Type m_type;
    std::function<bool()> m_confirmation;
};
