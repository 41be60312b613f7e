// The active mode states in the order they were entered; the main window's state tool bar
// shows the top one's title, tip and buttons. The stack does not own the states.
#pragma once

#include <QObject>

#include <vector>

class TovikState;

class TovikStateStack : public QObject
{
    Q_OBJECT
public:
    explicit TovikStateStack(QObject* parent = nullptr);

    void push(TovikState* state);
    // Erases every occurrence; signals also when the state was not there.
    void remove(TovikState* state);
    // The most recently entered state still active, or null.
    TovikState* top() const;
    const std::vector<TovikState*>& states() const { return m_states; }

signals:
    void stateChanged();

private:
    std::vector<TovikState*> m_states;
};
