#include "components/lx_engine/playback/play_el_list.h"

#include "components/lx_engine/playback/play_el.h"

#include <algorithm>
#include <utility>

PlayElList::~PlayElList()
{
    clear();
    if (onHeap())
        delete[] m_rest;
}

void PlayElList::clear()
{
    if (m_size != 0)
        delete m_first.element;
    Entry* rest = restEntries();
    for (std::uint32_t i = 1; i < m_size; ++i)
        delete rest[i - 1].element;
    m_size = 0;
}

void PlayElList::grow()
{
    const std::uint32_t capacity = m_capacity * 2;
    Entry* block = new Entry[capacity - 1];
    const Entry* rest = restEntries();
    std::copy(rest, rest + (m_size - 1), block);
    if (onHeap())
        delete[] m_rest;
    m_rest = block;
    m_capacity = capacity;
}

void PlayElList::insert(std::size_t position, std::unique_ptr<PlayEl> element)
{
    Entry carry{element.get(), &element->playback};
    element.release();
    if (m_size == 0) {
        m_first = carry;
        m_size = 1;
        return;
    }
    if (m_size == m_capacity)
        grow();
    // The entries from the new one's place on move one place down, each carried by a swap: a
    // loop the compiler keeps as it is, where a plain copy becomes a call of memmove, which
    // costs more than moving the ten or so entries a list holds under the scenes of nested
    // spaces. A new first entry carries the old one into the others.
    const std::size_t from = position == 0 ? 0 : position - 1;
    if (position == 0)
        std::swap(carry, m_first);
    Entry* rest = restEntries();
    const std::size_t last = m_size - 1;
    for (std::size_t i = from; i < last; ++i)
        std::swap(carry, rest[i]);
    rest[last] = carry;
    ++m_size;
}

void PlayElList::push_back(std::unique_ptr<PlayEl> element)
{
    insert(m_size, std::move(element));
}

std::unique_ptr<PlayEl> PlayElList::take(std::size_t position)
{
    if (m_size == 1) {
        m_size = 0;
        return std::unique_ptr<PlayEl>(m_first.element);
    }
    // The entries after the taken one move one place back, carried up by swaps as insert
    // carries them down; the first entry's place takes the second.
    Entry* rest = restEntries();
    const std::size_t at = position == 0 ? 0 : position - 1;
    Entry carry = rest[m_size - 2];
    for (std::size_t i = m_size - 2; i > at; --i)
        std::swap(carry, rest[i - 1]);
    if (position == 0)
        std::swap(carry, m_first);
    --m_size;
    return std::unique_ptr<PlayEl>(carry.element);
}

std::unique_ptr<PlayEl> PlayElList::replace(std::size_t position, std::unique_ptr<PlayEl> element)
{
    Entry& replaced = entry(position);
    std::unique_ptr<PlayEl> old(replaced.element);
    replaced = Entry{element.get(), &element->playback};
    element.release();
    return old;
}
