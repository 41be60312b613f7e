// The function states of one fixture element in the DMX cache, ascending by function id, in one
// contiguous block: every look the editor builds walks the states of thousands of elements.
// Answers as a map of function id to state does (find, at, count, emplace, iteration over
// {function id, state} pairs); states are added only while the cache is built, so an added
// state may move the others.
#pragma once

#include "editor/function_state.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class FunctionStates
{
public:
    using value_type = std::pair<std::int32_t, FunctionState>;
    using iterator = std::vector<value_type>::iterator;
    using const_iterator = std::vector<value_type>::const_iterator;

    iterator begin() { return m_states.begin(); }
    iterator end() { return m_states.end(); }
    const_iterator begin() const { return m_states.begin(); }
    const_iterator end() const { return m_states.end(); }
    std::size_t size() const { return m_states.size(); }
    bool empty() const { return m_states.empty(); }

    // end() for a function without a state.
    iterator find(std::int32_t functionId);
    const_iterator find(std::int32_t functionId) const;
    std::size_t count(std::int32_t functionId) const { return find(functionId) == end() ? 0 : 1; }
    // std::out_of_range for a function without a state.
    FunctionState& at(std::int32_t functionId);
    const FunctionState& at(std::int32_t functionId) const;
    // Adds the state of a function that has none; where the function's state is, and whether it
    // was added.
    std::pair<iterator, bool> emplace(std::int32_t functionId, const FunctionState& state);
    void clear() { m_states.clear(); }
    // Room for n states: the cache makes all of an element's states in one block.
    void reserve(std::size_t n) { m_states.reserve(n); }

private:
    std::vector<value_type> m_states;
};
