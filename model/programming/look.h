// The programmed state a static scene, a cue or a timeline plays: its look elements (grouped and
// ascending by fixture element id, elements of no single fixture element last), the release
// requests the frame-array build adds, the fade time with the skew that spreads it over the
// fixture elements, the value tables of sequence elements, the preset elements and the DALI
// entries. Owners call `normalise` after changing the fade time, the skew or the elements.
//
// Stored inside block 173: the elements, the five uint16 settings, the release map, the
// sequences, the fragments and the DALI entries; older archive versions lack some of them.
#pragma once

#include "model/dali_el.h"
#include "model/programming/lkel.h"
#include "model/programming/look_fragment.h"
#include "model/programming/look_sequence.h"
#include "model/programming/mask_run.h"

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>
#include <map>
#include <vector>

class InStream;
class OutStream;

class Look
{
public:
    // identity -> release time (hundredths of a second) -> runs of fixture element ids.
    using ReleaseMap = std::map<std::uint32_t, std::map<std::int32_t, std::vector<MaskRun>>>;

    static constexpr int staticTypeCode() { return 173; }
    // The fade time code of a constructed or cleared look.
    static constexpr std::uint16_t clearedFadeTime = 0xFFFF;

    Look() = default;
    Look(const Look&) = default;
    Look(Look&&) = default;
    Look& operator=(const Look&) = default;
    // Takes over every member; the source is left empty, as clear leaves it.
    Look& operator=(Look&& other) noexcept;

    // Empties every container and restores the default fade time and skew.
    void clear();

    // The fade time decoded, in hundredths of a second.
    std::int32_t getFadeTime() const;
    // Stores the compact code of the time and answers it.
    std::uint16_t setFadeTime(std::int32_t time);

    // Callers append in element id order.
    void appendLkel(const Lkel& lkel) { lkels.push_back(lkel); }
    // Sets every element's source number to n & 0xFFF.
    void setSourceNumber(std::uint32_t n);

    // A bit per element id, sized by the last element's id + 1; empty for an empty look.
    bitvector getKeyMask() const;
    // Removes the elements whose id is set in the mask (0xFFFF and ids beyond it never match).
    void removeElements(const bitvector& mask);
    // Whether an element of a single fixture element has its bit set in the mask.
    bool usesAnyElement(const bitvector& mask) const;

    void addReleaseRun(std::uint32_t identity, std::int32_t releaseTime, std::int32_t bitOffset,
                       const bitvector& bits);
    // Appends a copy and answers its index.
    std::uint32_t addSequence(const LookSequence& sequence);
    // The index must be below the count (an assertion failure otherwise).
    const LookSequence& getSequence(std::uint32_t index) const;
    // The sequence a kind-5 or kind-7 element plays; null for other kinds and for an index at or
    // past the count, which means no element.
    const LookSequence* sequenceFor(const Lkel& lkel) const;
    void addFragment(const LookFragment& fragment) { fragments.push_back(fragment); }
    // Creates the key's entry when missing and moves el into it.
    void setDaliEl(std::uint32_t key, DaliEl&& el);

    // Gives every element its fade and delay from the look's fade time and skew, ranking the
    // fixture elements by fixture number and their index in the fixture (missing ones last).
    void normalise();
    // Whether normalise gives every element one and the same fade and delay (no skew), and an
    // element holding just those two times: a builder that writes them with each element it
    // appends leaves nothing for normalise to do.
    bool hasUniformTiming() const;
    Lkel uniformTiming() const;

    bool operator==(const Look& other) const;
    bool operator!=(const Look& other) const { return !(*this == other); }

    void write(OutStream& out) const;
    void read(InStream& in);

    std::vector<Lkel> lkels;
    ReleaseMap releaseMap;
    std::uint16_t fadeTime = clearedFadeTime;
    std::uint16_t skewType = 0;
    std::uint16_t skewDirection = 0;
    std::uint16_t skewSteps = 1;
    std::uint16_t skewGroupSize = 1;
    std::vector<LookSequence> sequences;
    std::vector<LookFragment> fragments;
    std::map<std::uint32_t, DaliEl> daliEls;

private:
    void writeReleaseMap(OutStream& out) const;
    void readReleaseMap(InStream& in);
    // The rank of every element id's fixture element and the number of runs of equal ids.
    std::vector<std::uint32_t> elementRanks(std::uint32_t& runCount) const;
};
