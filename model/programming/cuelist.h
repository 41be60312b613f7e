// An ordered list of cues, kept in ascending cue number order by its callers: the frame-array
// build finds or inserts a cue by number (`lowerBound`, `insertCueBefore`) and rewrites its
// macros. Kept in typed array "cuelist", which a project save does not write; a controller
// export writes it.
//
// Stored as a vector block of cues (blocks 174).
#pragma once

#include "model/programming/cue.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <cstdint>
#include <vector>

class Cuelist : public Archive::ObjectBase
{
public:
    using Cues = std::vector<Cue>;
    using iterator = Cues::iterator;

    static int staticTypeCode() { return 176; }

    // A default cue at index (-1, or an index past the count: at the end); answers the index.
    std::uint32_t insertCue(std::int32_t index);
    // The index must be below the count (an assertion failure otherwise).
    void removeCue(std::uint32_t index);
    // The first cue whose number is at least number, or the end.
    iterator lowerBound(std::int32_t number);
    static iterator lowerBound(Cues& cues, std::int32_t number);
    // A default cue with the number before position; answers its position.
    iterator insertCueBefore(iterator position, std::int32_t number);
    void eraseCue(iterator position);
    // The index of the last cue at or below number; -1 when none.
    std::int32_t indexAtOrBefore(std::int32_t number) const;
    void clearCues() { m_cues.clear(); }

    const Cues& cues() const { return m_cues; }
    Cues& cues() { return m_cues; }
    iterator begin() { return m_cues.begin(); }
    iterator end() { return m_cues.end(); }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    Cuelist* clone() const override;

private:
    Cues m_cues;
};

template <> inline Archive::ArrayId getArrayIdForType<Cuelist>()
{
    return 15;
}
