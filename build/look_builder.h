// Collects what the timeline elements starting and ending at one time point contribute to a
// cue, and turns it into the cue's `Look`. Competing look elements for one fixture element and
// part are settled here: a more specific target (higher precedence key) pushes out a less
// specific one of no greater length, a longer element survives beside a shorter, more specific
// one, equal precedence replaces, static-scene references are never pushed out, transparency
// records never push out or reject, and a start cancels a pending release of its element.
//
// One builder per cue, used by one build worker; it owns everything it holds. The effect modules
// reach it through the door of the presets, `AbstractLookBuilder`.
#pragma once

#include "programming/presets/abstract_look_builder.h"

#include "model/dali_el.h"
#include "model/fix_or_group_key.h"
#include "model/programming/lkel.h"
#include "model/programming/look_sequence.h"
#include "model/programming/timeline_el.h"

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>
#include <map>
#include <vector>

class Look;

namespace TimelineBuilder {

class LookBuilder : public AbstractLookBuilder
{
public:
    struct StartEntry
    {
        Lkel lkel;
        // Duration in ms of the timeline element that offered it; 0 for taken-over records.
        std::int32_t length = 0;
    };
    // Precedence key -> entry.
    using Slot = std::map<std::uint32_t, StartEntry>;
    // Precedence key -> release fade (hundredths) -> fixture element ids.
    using Releases = std::map<std::uint32_t, std::map<std::int32_t, bitvector>>;
    struct TargetParameter
    {
        std::uint32_t duration = 0;
        std::uint32_t fade = 0;
        TimelineEl element;
    };
    struct KeyedTable
    {
        DaliEl table;
        std::uint32_t priority = 0;
    };

    LookBuilder() = default;
    // The slot hint refers into this builder's own map.
    LookBuilder(const LookBuilder&) = delete;
    LookBuilder& operator=(const LookBuilder&) = delete;

    // Frame-array references (type 11) by their precedence; every other record by element and
    // part (element x 32768 + part + 32768), so the two ranges never meet.
    static std::uint32_t slotKey(const Lkel& lkel);

    // Offers a start record of an element lasting `length` ms; a rejection is silent.
    void addStart(const Lkel& lkel, std::int32_t length) override;
    // Stores a release record unless its slot holds an entry of its precedence already.
    void addRelease(const Lkel& lkel);
    // Adds the members to the set stored under (precedence, fade).
    void addReleaseSet(std::uint32_t precedence, std::int32_t fade, const bitvector& elements);
    // Stores a whole parameter for a target that is not expanded into look elements.
    void setTargetParameter(const FixOrGroupKey& target, const TimelineEl& element,
                            std::uint32_t duration, std::uint32_t fade);
    // Appends the table and answers its index.
    int addSequence(LookSequence sequence) override;
    // Takes the table when the key has none or one of lower priority.
    void offerKeyedTable(std::uint32_t key, std::uint32_t priority, DaliEl&& table);
    // Takes an existing look over: its elements (as starts of length 0), releases, fragments
    // and sequences; not its DALI entries, which are offered separately.
    void seedFromLook(const Look& look);
    // Writes the content into `out` (emptied first); its fade time is the longest fade held,
    // at least minimumFade (hundredths).
    Look& toLook(Look& out, std::int32_t minimumFade) const;

    // Start and release records held.
    std::int32_t count() const { return m_count; }
    const std::map<std::uint32_t, Slot>& starts() const { return m_starts; }
    const Releases& releases() const { return m_releases; }

private:
    Slot& findSlot(std::uint32_t key);
    void cancelReleases(const Lkel& lkel);
    void writeReleases(Look& out, std::int32_t& maxFade) const;

    std::int32_t m_count = 0;
    std::map<std::uint32_t, Slot> m_starts;
    // The slot touched last: records of one element come one after another.
    std::map<std::uint32_t, Slot>::iterator m_hint = m_starts.end();
    Releases m_releases;
    std::vector<LookSequence> m_sequences;
    std::map<FixOrGroupKey, TargetParameter> m_targetParameters;
    std::map<std::uint32_t, KeyedTable> m_keyedTables;
};

} // namespace TimelineBuilder
