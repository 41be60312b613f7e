// The rebuild requests of one timeline, as the frame-array build receives them: an ordered set of
// 32-bit change codes, one per thing to rebuild. The top four bits of a code give its kind, the
// other 28 its payload:
//   0  a stored frame array was replaced (the code is the frame array id itself)
//   1  a frame array was created (0x10000000 | id)
//   2  the output changes from a time point on, in milliseconds (first request class)
//   3  an element's frame array must be rebuilt (frame array id << 16 | element id)
//   4  a dynamic-text slot changed
//   5  as 2, in the second request class
//   6  as 3, in the second request class
// Timeline operations, project operations and editors fill these sets, usually in a map from
// timeline id to its set, and the build queue turns the codes into rebuilds.
#pragma once

#include <cstdint>
#include <map>
#include <set>

namespace TimelineBuilder {

class Operations
{
public:
    enum Kind : std::uint32_t {
        FrameArrayStored = 0,
        FrameArrayCreated = 1,
        TimePoint = 2,
        ElementFrameArray = 3,
        TextSlot = 4,
        SecondClassTimePoint = 5,
        SecondClassElementFrameArray = 6
    };
    using Codes = std::set<std::uint32_t>;

    static constexpr std::uint32_t payloadMask = 0x0FFFFFFFu;
    static constexpr std::uint32_t kindOf(std::uint32_t code) { return code >> 28; }
    static constexpr std::uint32_t payloadOf(std::uint32_t code) { return code & payloadMask; }

    // Kind 5 when secondClass is set, else kind 2, with the time's low 28 bits.
    void addTimePoint(std::uint32_t time, bool secondClass);
    void addTimePoint(std::uint32_t time) { addTimePoint(time, false); }
    // Kind 3; element ids below 65536 and frame array ids below 4096 fit.
    void addElementFrameArray(std::uint32_t frameArrayId, std::uint32_t elementId);
    void addTextSlot(std::uint32_t slot);
    // Kind 1; the id is not masked, so an add that made no object (id -1) gives 0xFFFFFFFF,
    // which the build ignores.
    void addFrameArrayCreated(std::uint32_t frameArrayId);
    // The code unchanged (a bare frame array id is kind 0).
    void addCode(std::uint32_t code) { m_codes.insert(code); }

    const Codes& codes() const { return m_codes; }
    Codes::const_iterator begin() const { return m_codes.begin(); }
    Codes::const_iterator end() const { return m_codes.end(); }
    bool empty() const { return m_codes.empty(); }
    std::size_t size() const { return m_codes.size(); }
    bool contains(std::uint32_t code) const { return m_codes.count(code) != 0; }
    // Adds every code of the other set.
    void merge(const Operations& other)
    {
        m_codes.insert(other.m_codes.begin(), other.m_codes.end());
    }

    bool operator==(const Operations& other) const { return m_codes == other.m_codes; }
    bool operator!=(const Operations& other) const { return m_codes != other.m_codes; }

private:
    Codes m_codes;
};

// The change sets of several timelines, by timeline id.
using OperationsMap = std::map<unsigned, Operations>;

} // namespace TimelineBuilder
