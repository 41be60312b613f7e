// The value tables of a look that sequence and flicker-colour elements index: per uint32 key
// (the driven function) the list of values in step order.
//
// Stored inside block 172 as a map block of key and vector block of uint32.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

class InStream;
class OutStream;

class LookSequence
{
public:
    using Values = std::vector<std::uint32_t>;

    static constexpr int staticTypeCode() { return 172; }

    // The values of the key, or null.
    const Values* find(std::uint32_t key) const;
    // Creates the key's list when missing and appends the value.
    void append(std::uint32_t key, std::uint32_t value);
    // Appends to every list a copy of its own first value.
    void closeLoops();

    const std::map<std::uint32_t, Values>& entries() const { return m_entries; }

    bool operator==(const LookSequence& other) const { return m_entries == other.m_entries; }
    bool operator!=(const LookSequence& other) const { return !(*this == other); }

    void write(OutStream& out) const;
    void read(InStream& in);

private:
    std::map<std::uint32_t, Values> m_entries;
};
