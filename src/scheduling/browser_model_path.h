// The path of an item in the project browser's tree: a sequence of 8-byte entries from the root
// to the item, kept as bytes. Byte 0 of an entry is its kind; for kind 3 the 16-bit id stands in
// bytes 1 (high) and 2 (low). The browser state keeps an ordered set of expanded paths.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <functional>

class InStream;
class OutStream;

class BrowserModelPath
{
public:
    static constexpr int staticTypeCode() { return 269; }

    BrowserModelPath() = default;
    explicit BrowserModelPath(const QByteArray& bytes) : m_bytes(bytes) {}

    void append(std::uint64_t entry);
    // Removes the last n entries (all of them when the path is shorter).
    void removeLast(int n);
    int size() const { return m_bytes.size() / 8; }
    // 0 outside the path.
    std::uint64_t at(int index) const;
    std::uint64_t last() const { return at(size() - 1); }
    bool contains(std::uint64_t entry) const;

    // The first entry of kind 3 whose id lies in 3..0xFFFC and does not name a group of kind 2;
    // groupKind answers the kind of the group with that id, or -1 when there is none. 0 when no
    // entry qualifies.
    std::uint64_t firstGroupEntry(const std::function<int(std::uint16_t)>& groupKind) const;
    std::uint64_t firstEntryOfKind21() const;

    const QByteArray& bytes() const { return m_bytes; }

    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const BrowserModelPath& other) const { return m_bytes == other.m_bytes; }
    bool operator!=(const BrowserModelPath& other) const { return !(*this == other); }
    // Entry by entry as unsigned 64-bit values; on a common prefix the shorter path is less.
    bool operator<(const BrowserModelPath& other) const;

private:
    QByteArray m_bytes;
};
