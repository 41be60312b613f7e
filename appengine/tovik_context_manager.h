// The current user-interface context (which object kind the canvas and panels work on). A
// change is announced to the mode machine, which closes an open painter and ends space editing,
// and to the widgets through contextChanged.
#pragma once

#include <QObject>

#include <cstdint>

class QStateMachine;

using TovikContext = std::uint8_t;

class TovikContextManager : public QObject
{
    Q_OBJECT
public:
    explicit TovikContextManager(QStateMachine& stateMachine, QObject* parent = nullptr);

    TovikContext context() const { return m_context; }
    // A different context is stored, posted to the machine as SwitchContextEvent and signalled;
    // the current one changes nothing.
    void setContext(TovikContext context);

signals:
    void contextChanged(TovikContext context);

private:
    QStateMachine& m_stateMachine;
    TovikContext m_context = 0;
};
