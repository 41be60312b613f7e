#include "components/lx_engine/playback/play_el_list.h"

#include "components/lx_engine/playback/play_el.h"

#include <algorithm>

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
    const Entry added{element.get(), &element->playback};
    element.release();
    if (m_size == 0) {
        m_first = added;
        m_size = 1;
        return;
    }
    if (m_size == m_capacity)
        grow();
    Entry* rest = restEntries();
    // The entries after the first move one place on from the new one's place.
    const std::size_t from = position == 0 ? 0 : position - 1;
    std::copy_backward(rest + from, rest + (m_size - 1), rest + m_size);
    if (position == 0) {
        rest[0] = m_first;
        m_first = added;
    } else {
        rest[from] = added;
    }
    ++m_size;
}

void PlayElList::push_back(std::unique_ptr<PlayEl> element)
{
    insert(m_size, std::move(element));
}

std::unique_ptr<PlayEl> PlayElList::take(std::size_t position)
{
    std::unique_ptr<PlayEl> element(entry(position).element);
    Entry* rest = restEntries();
    if (m_size > 1) {
        // The first entry's place takes the second; the others move one place back.
        std::size_t from = position;
        if (position == 0) {
            m_first = rest[0];
            from = 1;
        }
        std::copy(rest + from, rest + (m_size - 1), rest + (from - 1));
    }
    --m_size;
    return element;
}

std::unique_ptr<PlayEl> PlayElList::replace(std::size_t position, std::unique_ptr<PlayEl> element)
{
    Entry& replaced = entry(position);
    std::unique_ptr<PlayEl> old(replaced.element);
    replaced = Entry{element.get(), &element->playback};
    element.release();
    return old;
}
