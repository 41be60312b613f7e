// PlaybackPlacements: the play fixture elements on which one playback has placed play elements,
// kept by the playback. A play parameter records every element it takes in against its play
// fixture element, and a play fixture element that goes away takes itself out of every list;
// so the engine releases, restacks and removes a playback on the elements it touched rather than
// on every element of the project. An element may stay listed after the playback's play
// elements on it have gone; the engine drops it after its next release or removal there. A
// parameter of no play fixture element records nothing: no walk reaches it.
//
// Engine thread only, like the playbacks and play fixture elements.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class PlayFixElement;

class PlaybackPlacements
{
public:
    PlaybackPlacements() = default;
    ~PlaybackPlacements();
    PlaybackPlacements(const PlaybackPlacements&) = delete;
    PlaybackPlacements& operator=(const PlaybackPlacements&) = delete;

    // A play element was placed on a parameter of the element (null: of none, not recorded).
    // Inline: a look places its elements element by element, so mostly the element is the last.
    void add(PlayFixElement* element)
    {
        if (element != nullptr && element != m_last)
            addNew(*element);
    }
    // Drops the elements for which the predicate answers true.
    template <class Predicate> void dropIf(Predicate&& drop)
    {
        std::size_t kept = 0;
        m_last = nullptr;
        for (PlayFixElement* element : m_elements) {
            if (drop(*element))
                unlink(*element);
            else
                m_elements[kept++] = element;
        }
        if (kept != m_elements.size())
            m_ordered.clear();
        m_elements.resize(kept);
    }
    // A play fixture element that goes away: every list that holds it forgets it.
    static void forget(PlayFixElement& element);

    // In the order of first placement, less the elements dropped or gone.
    const std::vector<PlayFixElement*>& elements() const { return m_elements; }

    // The list as the engine last put it in the order of its table, kept with the table
    // generation it was put in order for: every timeline end releases the same elements. Null
    // once the list or the table changed.
    const std::vector<PlayFixElement*>* ordered(std::uint64_t tableGeneration) const
    {
        return !m_ordered.empty() && m_orderedGeneration == tableGeneration ? &m_ordered : nullptr;
    }
    void keepOrdered(const std::vector<PlayFixElement*>& ordered,
                     std::uint64_t tableGeneration) const
    {
        m_ordered = ordered;
        m_orderedGeneration = tableGeneration;
    }

private:
    void addNew(PlayFixElement& element);
    // Takes this list out of the element's lists (the element stays in m_elements).
    void unlink(PlayFixElement& element);

    std::vector<PlayFixElement*> m_elements;
    // The element of the last placement: the elements of a look come element by element.
    PlayFixElement* m_last = nullptr;
    // Empty while not known.
    mutable std::vector<PlayFixElement*> m_ordered;
    mutable std::uint64_t m_orderedGeneration = 0;
};
