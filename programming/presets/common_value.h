// A summary of one value over several items, as summary columns show it: unset until a first
// value is added, that value while every added value equals it, and mixed from the first value
// that differs on. Used by the proposed patch records and the fixture sampler best fit.
#pragma once

template <class T> class CommonValue
{
public:
    CommonValue() = default;
    explicit CommonValue(const T& value) : m_state(State::Common), m_value(value) {}

    // Values that do not compare equal (unordered doubles included) make the summary mixed.
    void add(const T& value)
    {
        if (m_state == State::Unset) {
            m_value = value;
            m_state = State::Common;
        } else if (m_state == State::Common && !(m_value == value)) {
            m_value = T();
            m_state = State::Mixed;
        }
    }

    bool isUnset() const { return m_state == State::Unset; }
    bool hasValue() const { return m_state == State::Common; }
    bool isMixed() const { return m_state == State::Mixed; }
    // The common value; a default-made T unless hasValue().
    const T& value() const { return m_value; }
    T valueOr(const T& fallback) const { return hasValue() ? m_value : fallback; }

    bool operator==(const CommonValue& other) const
    {
        return m_state == other.m_state && (m_state != State::Common || m_value == other.m_value);
    }
    bool operator!=(const CommonValue& other) const { return !(*this == other); }

private:
    enum class State : unsigned char { Unset, Common, Mixed };

    State m_state = State::Unset;
    T m_value{};
};
