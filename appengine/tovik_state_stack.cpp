#include "appengine/tovik_state_stack.h"

#include <algorithm>

TovikStateStack::TovikStateStack(QObject* parent) : QObject(parent) {}

void TovikStateStack::push(TovikState* state)
{
    m_states.push_back(state);
    emit stateChanged();
}

void TovikStateStack::remove(TovikState* state)
{
    m_states.erase(std::remove(m_states.begin(), m_states.end(), state), m_states.end());
    emit stateChanged();
}

TovikState* TovikStateStack::top() const
{
    return m_states.empty() ? nullptr : m_states.back();
}
