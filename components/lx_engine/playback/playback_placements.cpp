#include "components/lx_engine/playback/playback_placements.h"

#include "components/lx_engine/playback/play_fix_element.h"

#include <algorithm>

PlaybackPlacements::~PlaybackPlacements()
{
    for (PlayFixElement* element : m_elements)
        unlink(*element);
}

void PlaybackPlacements::addNew(PlayFixElement& element)
{
    m_last = &element;
    // An element holds the lists of the few playbacks on it: a short search.
    std::vector<PlaybackPlacements*>& lists = element.placedBy;
    if (std::find(lists.begin(), lists.end(), this) != lists.end())
        return;
    lists.push_back(this);
    m_elements.push_back(&element);
    m_ordered.clear();
}

void PlaybackPlacements::unlink(PlayFixElement& element)
{
    std::vector<PlaybackPlacements*>& lists = element.placedBy;
    lists.erase(std::remove(lists.begin(), lists.end(), this), lists.end());
}

void PlaybackPlacements::forget(PlayFixElement& element)
{
    for (PlaybackPlacements* list : element.placedBy) {
        if (list->m_last == &element)
            list->m_last = nullptr;
        std::vector<PlayFixElement*>& elements = list->m_elements;
        elements.erase(std::remove(elements.begin(), elements.end(), &element), elements.end());
        list->m_ordered.clear();
    }
    element.placedBy.clear();
}
