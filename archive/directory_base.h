// User-visible numbers for the objects of one typed array (trigger numbers, DALI scene numbers,
// playlist numbers), independent of their object ids. Numbers are reals, so that an object can
// go between 3 and 4 as 3.5. Two maps are kept in step: number to id and id to number; a number
// is always finite.
#pragma once

#include "archive/object_base.h"

#include <cstdint>
#include <limits>
#include <map>
#include <vector>

class InStream;
class OutStream;

namespace Archive {

using decimal = double;

class DirectoryBase
{
public:
    using NumberMap = std::map<decimal, ObjectId>;
    using IdMap = std::map<ObjectId, decimal>;

    // One object whose number differs between two versions of a directory; +inf stands for
    // "no number in that version".
    struct NumberChange
    {
        ObjectId id;
        decimal newNumber;
        decimal oldNumber;
        bool operator==(const NumberChange& other) const
        {
            return id == other.id && newNumber == other.newNumber && oldNumber == other.oldNumber;
        }
    };

    // The number that `add` takes as "choose the next free number".
    static constexpr decimal anyNumber = std::numeric_limits<decimal>::infinity();

    DirectoryBase() = default;
    DirectoryBase(const DirectoryBase&) = default;
    DirectoryBase& operator=(const DirectoryBase&) = default;
    virtual ~DirectoryBase();

    static int staticTypeCode() { return 53; }

    const NumberMap& numbers() const { return m_numberToId; }
    const IdMap& ids() const { return m_idToNumber; }
    bool isEmpty() const { return m_numberToId.empty(); }
    bool containsNumber(decimal number) const { return m_numberToId.count(number) != 0; }
    // The id under a number, or INVALID_OBJECT.
    ObjectId idForNumber(decimal number) const;
    // The number of an id, or +inf.
    decimal numberForId(ObjectId id) const;
    // The lowest of 1, 2, 3, ... that is not in the directory.
    decimal nextFreeNumber() const;

    // Map edits, both maps at once. `insert` refuses a number that is not finite or already
    // taken, and an id that already has a number (std::invalid_argument).
    void insert(decimal number, ObjectId id);
    void eraseNumber(decimal number);
    void clear();

    // The two maps as streamed: each as map tag 8, uint32 count, entries, closing tag 8.
    // Reading replaces both maps and refuses maps that are not each other's mirror or hold a
    // number that is not finite (std::runtime_error).
    void readMaps(InStream& in);
    void writeMaps(OutStream& out) const;

    // What changed between two versions of the number-to-id map, in ascending id order.
    static std::vector<NumberChange> numberChanges(const NumberMap& oldNumbers,
                                                   const NumberMap& newNumbers);

    bool operator==(const DirectoryBase& other) const
    {
        return m_numberToId == other.m_numberToId && m_idToNumber == other.m_idToNumber;
    }

private:
    NumberMap m_numberToId;
    IdMap m_idToNumber;
};

} // namespace Archive
