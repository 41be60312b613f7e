// A side action fired with a cue: a kind and a 32-bit value, or for kind 5 an owned DALI command.
// Cues keep a list of them; the frame-array build rewrites the lists. Copies copy the DALI
// command deeply.
//
// Stored inside block 274: uint16 kind, then for kind 5 the DALI command in its block 403 and for
// every other kind the uint32 value. Archives up to version 119 hold a uint32 word and versions
// 120 to 176 a uint64 word, from which a kind-5 command is decoded.
#pragma once

#include "protocols/dali_macro.h"

#include <cstdint>
#include <memory>

class InStream;
class OutStream;

class CueMacro
{
public:
    static constexpr int staticTypeCode() { return 274; }
    static constexpr std::int32_t daliKind = 5;

    CueMacro() = default;
    CueMacro(std::int32_t kind, std::uint32_t value);
    CueMacro(const CueMacro& other);
    CueMacro& operator=(const CueMacro& other);
    CueMacro(CueMacro&& other) noexcept = default;
    CueMacro& operator=(CueMacro&& other) noexcept = default;
    ~CueMacro() = default;

    std::int32_t kind() const { return m_kind; }
    // Frees a DALI command when the kind leaves 5; kind 5 gets a default command.
    void setKind(std::int32_t kind);
    // Frees a DALI command and sets kind 0 and value 0.
    void reset();

    std::uint32_t value() const { return m_value; }
    void setValue(std::uint32_t value) { m_value = value; }
    // The command of kind 5; null for other kinds.
    const DaliMacro* daliMacro() const { return m_dali.get(); }
    DaliMacro* daliMacro() { return m_dali.get(); }

    bool operator==(const CueMacro& other) const;
    bool operator!=(const CueMacro& other) const { return !(*this == other); }

    void write(OutStream& out) const;
    void read(InStream& in);

private:
    std::int32_t m_kind = 0;
    std::uint32_t m_value = 0;
    std::unique_ptr<DaliMacro> m_dali;
};
