#include "editor/function_states.h"

#include <algorithm>
#include <stdexcept>

namespace {

bool functionBefore(const FunctionStates::value_type& state, std::int32_t functionId)
{
    return state.first < functionId;
}

} // namespace

FunctionStates::iterator FunctionStates::find(std::int32_t functionId)
{
    const auto found =
        std::lower_bound(m_states.begin(), m_states.end(), functionId, &functionBefore);
    return found != m_states.end() && found->first == functionId ? found : m_states.end();
}

FunctionStates::const_iterator FunctionStates::find(std::int32_t functionId) const
{
    const auto found =
        std::lower_bound(m_states.begin(), m_states.end(), functionId, &functionBefore);
    return found != m_states.end() && found->first == functionId ? found : m_states.end();
}

FunctionState& FunctionStates::at(std::int32_t functionId)
{
    const auto found = find(functionId);
    if (found == m_states.end())
        throw std::out_of_range("no state of this function");
    return found->second;
}

const FunctionState& FunctionStates::at(std::int32_t functionId) const
{
    const auto found = find(functionId);
    if (found == m_states.end())
        throw std::out_of_range("no state of this function");
    return found->second;
}

std::pair<FunctionStates::iterator, bool> FunctionStates::emplace(std::int32_t functionId,
                                                                  const FunctionState& state)
{
    // The cache adds the functions of a definition in ascending order: mostly at the end.
    auto at = m_states.end();
    if (!m_states.empty() && m_states.back().first >= functionId)
        at = std::lower_bound(m_states.begin(), m_states.end(), functionId, &functionBefore);
    if (at != m_states.end() && at->first == functionId)
        return {at, false};
    return {m_states.emplace(at, functionId, state), true};
}
