// The value that travels at run time from an interaction's source through its transform to its
// sink; never stored. It holds nothing, an on/off state, a number, a level (0.0 to 1.0 where
// transforms produce it) or the id of a tag or a scene (0xFFFFFFFF for no object). The binding
// rules keep tag ids and scene ids apart, so the id alternative does not say which it names.
#pragma once

#include <cstdint>
#include <variant>

class IntegrationValue
{
public:
    enum class Kind { None, OnOff, Number, Level, ObjectId };

    struct ObjectIdValue
    {
        std::uint32_t id = 0xFFFFFFFFu;
        bool operator==(const ObjectIdValue& other) const { return id == other.id; }
    };

    IntegrationValue() = default;
    static IntegrationValue onOff(bool on) { return make<bool>(on); }
    static IntegrationValue number(std::int32_t value) { return make<std::int32_t>(value); }
    static IntegrationValue level(double value) { return make<double>(value); }
    static IntegrationValue objectId(std::uint32_t id)
    {
        return make<ObjectIdValue>(ObjectIdValue{id});
    }

    Kind kind() const { return static_cast<Kind>(m_value.index()); }
    bool isNone() const { return kind() == Kind::None; }
    // The alternative held, or the fallback when another one is held.
    bool toOnOff(bool fallback = false) const { return get<bool>(fallback); }
    std::int32_t toNumber(std::int32_t fallback = 0) const { return get<std::int32_t>(fallback); }
    double toLevel(double fallback = 0.0) const { return get<double>(fallback); }
    std::uint32_t toObjectId(std::uint32_t fallback = 0xFFFFFFFFu) const
    {
        const ObjectIdValue* held = std::get_if<ObjectIdValue>(&m_value);
        return held != nullptr ? held->id : fallback;
    }

    bool operator==(const IntegrationValue& other) const { return m_value == other.m_value; }
    bool operator!=(const IntegrationValue& other) const { return !(*this == other); }

private:
    // The alternatives in the order of Kind.
    using Holder = std::variant<std::monostate, bool, std::int32_t, double, ObjectIdValue>;

    explicit IntegrationValue(Holder value) : m_value(value) {}
    template <class T> static IntegrationValue make(const T& value)
    {
        return IntegrationValue(Holder(std::in_place_type<T>, value));
    }
    template <class T> T get(T fallback) const
    {
        const T* held = std::get_if<T>(&m_value);
        return held != nullptr ? *held : fallback;
    }

    Holder m_value;
};
