// The one value that travels between triggers, controller scripts and IO modules: empty, an
// integer with its full-scale range, a 16.16 real, an owned UTF-8 string or an IPv4 address,
// with the conversions every script API argument goes through and their error texts.
#pragma once

#include <cstdint>

struct lua_State;

namespace ScriptApi {

class Variant
{
public:
    enum Kind : std::int32_t { Integer = 0, Real = 1, String = 2, IpAddress = 3, Empty = 4 };

    Variant() = default;
    Variant(const Variant& other);
    Variant& operator=(const Variant& other);
    ~Variant();

    void setInt(std::int32_t value, std::int32_t range);
    void setReal(std::int32_t value);
    // length -1 takes the bytes up to the NUL; a null string leaves the pointer null.
    void setString(const char* text, std::int32_t length = -1);
    void setIpAddress(std::uint32_t address);

    bool isInt() const { return m_kind == Integer; }
    bool isReal() const { return m_kind == Real; }
    bool isString() const { return m_kind == String; }
    bool isIpAddress() const { return m_kind == IpAddress; }
    std::int32_t kind() const { return m_kind; }
    std::int32_t getRange() const { return m_range; }

    // Each returns true on success; on failure writes the static error text when asked and
    // leaves the output untouched. Texts of numbers and addresses live in per-thread buffers
    // (one per kind) until the next conversion of the same kind on the same thread.
    bool toInt(std::int32_t& out, const char** error = nullptr) const;
    bool toReal(std::int32_t& out, const char** error = nullptr) const;
    bool toFraction(std::int32_t& out, const char** error = nullptr) const;
    bool toString(const char*& out, const char** error = nullptr) const;
    bool toIpAddress(std::uint32_t& out, const char** error = nullptr) const;

    bool operator==(const Variant& other) const;
    bool operator!=(const Variant& other) const { return !(*this == other); }

    // The value of the Lua value at `index`; raises the binding layer's type error for a
    // userdata of another class.
    static Variant fromLua(lua_State* L, int index);

    // A float in seconds or units as 16.16, saturated to int32 (NaN gives 0).
    static std::int32_t fixedFromFloat(double value);

private:
    void freeString();

    std::int32_t m_kind = Empty;
    union {
        std::int32_t number;
        char* text;
    } m_value{};
    std::int32_t m_range = -1;
};

} // namespace ScriptApi
