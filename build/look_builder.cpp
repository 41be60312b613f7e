#include "build/look_builder.h"

#include "model/programming/look.h"
#include "model/programming/look_fragment.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace TimelineBuilder {

namespace {

// A release chunk ends where the next member lies more than this many ids further on.
constexpr std::size_t lookReleaseChunkGap = 128;
constexpr std::size_t lookWordBits = 64;

bool lookNeverDisplaces(std::uint8_t type)
{
    return type == LKEL_TRANSPARENCY || type == LKEL_TEXT_TRANSPARENCY;
}

bool lookNeverDisplaced(std::uint8_t type)
{
    return type == LKEL_REFERENCE || lookNeverDisplaces(type);
}

// The ids of the runs of a look's release request, at their offsets.
bitvector lookReleaseRunsAsSet(const std::vector<MaskRun>& runs)
{
    std::size_t size = 0;
    for (const MaskRun& run : runs)
        if (run.bitOffset >= 0)
            size = std::max(size, std::size_t(run.bitOffset) + run.bits.size());
    bitvector set(size);
    for (const MaskRun& run : runs) {
        if (run.bitOffset < 0)
            continue;
        for (std::size_t bit : Zelkor::setBitIds(run.bits))
            set.set(std::size_t(run.bitOffset) + bit);
    }
    return set;
}

} // namespace

std::uint32_t LookBuilder::slotKey(const Lkel& lkel)
{
    if (lkel.getType() == LKEL_PIXEL_MATRIX)
        return lkel.getSourceNumber();
    return std::uint32_t(lkel.getElementId()) * 32768u + lkel.getParamIndex() + 32768u;
}

LookBuilder::Slot& LookBuilder::findSlot(std::uint32_t key)
{
    if (m_hint != m_starts.end() && m_hint->first == key)
        return m_hint->second;
    // The next part of the same element follows the hint directly.
    if (m_hint != m_starts.end() && m_hint->first < key)
        m_hint = m_starts.try_emplace(std::next(m_hint), key);
    else
        m_hint = m_starts.try_emplace(key).first;
    return m_hint->second;
}

void LookBuilder::addStart(const Lkel& lkel, std::int32_t length)
{
    Slot& slot = findSlot(slotKey(lkel));
    const std::uint32_t precedence = lkel.getSourceNumber();
    const std::uint8_t type = lkel.getType();
    for (auto it = slot.begin(); it != slot.end();) {
        const std::uint32_t existingPrecedence = it->first;
        const StartEntry& existing = it->second;
        const std::uint8_t existingType = existing.lkel.getType();
        if (existingPrecedence == precedence || existingType == LKEL_RELEASE) {
            ++it;
        } else if (existingPrecedence > precedence) {
            // A more specific record stays when it is shorter or cannot be displaced; otherwise
            // it rejects the offer.
            if (existing.length >= length && !lookNeverDisplaced(existingType))
                return;
            ++it;
        } else if (existing.length > length || lookNeverDisplaces(type) ||
                   existingType == LKEL_REFERENCE) {
            ++it;
        } else {
            it = slot.erase(it);
            --m_count;
        }
    }
    if (type == LKEL_PIXEL_MATRIX || lkel.getParamIndex() == 0)
        cancelReleases(lkel);
    const bool replaced = slot.count(precedence) != 0;
    slot[precedence] = StartEntry{lkel, length};
    if (!replaced)
        ++m_count;
}

void LookBuilder::cancelReleases(const Lkel& lkel)
{
    const auto found = m_releases.find(lkel.getSourceNumber());
    if (found == m_releases.end())
        return;
    if (lkel.getType() == LKEL_PIXEL_MATRIX) {
        m_releases.erase(found);
        return;
    }
    for (auto& [fade, elements] : found->second)
        Zelkor::clearBit(elements, lkel.getElementId());
}

void LookBuilder::addRelease(const Lkel& lkel)
{
    Slot& slot = findSlot(slotKey(lkel));
    if (slot.try_emplace(lkel.getSourceNumber(), StartEntry{lkel, 0}).second)
        ++m_count;
}

void LookBuilder::addReleaseSet(std::uint32_t precedence, std::int32_t fade,
                                const bitvector& elements)
{
    // The stored set only grows: a smaller set offered later must not drop earlier members.
    bitvector& stored = m_releases[precedence][fade];
    if (stored.size() < elements.size())
        stored.resize(elements.size());
    for (std::size_t id : Zelkor::setBitIds(elements))
        stored.set(id);
}

void LookBuilder::setTargetParameter(const FixOrGroupKey& target, const TimelineEl& element,
                                     std::uint32_t duration, std::uint32_t fade)
{
    m_targetParameters[target] = TargetParameter{duration, fade, element};
}

int LookBuilder::addSequence(LookSequence sequence)
{
    m_sequences.push_back(std::move(sequence));
    return int(m_sequences.size() - 1);
}

void LookBuilder::offerKeyedTable(std::uint32_t key, std::uint32_t priority, DaliEl&& table)
{
    const auto found = m_keyedTables.find(key);
    if (found == m_keyedTables.end())
        m_keyedTables.emplace(key, KeyedTable{std::move(table), priority});
    else if (found->second.priority < priority)
        found->second = KeyedTable{std::move(table), priority};
}

void LookBuilder::seedFromLook(const Look& look)
{
    for (const Lkel& lkel : look.lkels)
        addStart(lkel, 0);
    // Each run keeps its offset, so that ids past the first 64 stay the ids they were.
    for (const auto& [precedence, fades] : look.releaseMap)
        for (const auto& [fade, runs] : fades)
            addReleaseSet(precedence, fade, lookReleaseRunsAsSet(runs));
    for (const LookFragment& fragment : look.fragments) {
        if (fragment.element.linkedRows.empty())
            continue;
        setTargetParameter(*fragment.element.linkedRows.begin(), fragment.element,
                           std::uint32_t(fragment.first), std::uint32_t(fragment.second));
    }
    for (const LookSequence& sequence : look.sequences)
        addSequence(sequence);
}

Look& LookBuilder::toLook(Look& out, std::int32_t minimumFade) const
{
    out.clear();
    out.lkels.reserve(std::size_t(std::max(m_count, 0)));
    std::int32_t maxFade = 0;
    for (const auto& [key, slot] : m_starts)
        for (const auto& [precedence, entry] : slot) {
            out.appendLkel(entry.lkel);
            maxFade = std::max(maxFade, entry.lkel.getFadeTime());
        }
    writeReleases(out, maxFade);
    for (const LookSequence& sequence : m_sequences)
        out.addSequence(sequence);
    for (const auto& [target, parameter] : m_targetParameters) {
        LookFragment fragment;
        fragment.first = std::int32_t(parameter.duration);
        fragment.second = std::int32_t(parameter.fade);
        fragment.element = parameter.element;
        fragment.element.linkedRows = {target};
        out.addFragment(fragment);
        maxFade = std::max(maxFade, std::int32_t(parameter.fade));
    }
    out.setFadeTime(std::max(minimumFade, maxFade));
    for (const auto& [key, keyed] : m_keyedTables)
        out.daliEls.emplace(key, keyed.table);
    return out;
}

void LookBuilder::writeReleases(Look& out, std::int32_t& maxFade) const
{
    std::vector<bitvector::block_type> words;
    for (const auto& [precedence, fades] : m_releases)
        for (const auto& [fade, elements] : fades) {
            if (elements.none())
                continue;
            maxFade = std::max(maxFade, fade);
            words.clear();
            boost::to_block_range(elements, std::back_inserter(words));
            // Chunks of members no more than the gap apart, each as whole words.
            std::size_t first = elements.find_first();
            while (first != bitvector::npos) {
                std::size_t last = first;
                std::size_t next = elements.find_next(last);
                while (next != bitvector::npos && next - last <= lookReleaseChunkGap) {
                    last = next;
                    next = elements.find_next(last);
                }
                const std::size_t firstWord = first / lookWordBits;
                const std::size_t lastWord = last / lookWordBits;
                const bitvector run(words.begin() + std::ptrdiff_t(firstWord),
                                    words.begin() + std::ptrdiff_t(lastWord + 1));
                out.addReleaseRun(precedence, fade, std::int32_t(firstWord * lookWordBits), run);
                first = next;
            }
        }
}

} // namespace TimelineBuilder
