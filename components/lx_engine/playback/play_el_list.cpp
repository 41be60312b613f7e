#include "components/lx_engine/playback/play_el_list.h"

#include "components/lx_engine/playback/play_el.h"

#include <algorithm>

PlayElList::~PlayElList()
{
    clear();
    if (onHeap())
        delete[] m_heap;
}

void PlayElList::clear()
{
    Entry* entries = data();
    for (std::uint32_t i = 0; i < m_size; ++i)
        delete entries[i].element;
    m_size = 0;
}

void PlayElList::grow()
{
    const std::uint32_t capacity = m_capacity * 2;
    Entry* block = new Entry[capacity];
    std::copy(data(), data() + m_size, block);
    if (onHeap())
        delete[] m_heap;
    m_heap = block;
    m_capacity = capacity;
}

void PlayElList::insert(std::size_t position, std::unique_ptr<PlayEl> element)
{
    if (m_size == m_capacity)
        grow();
    Entry* entries = data();
    // Lists are short: a plain loop, no call into memmove.
    for (std::size_t i = m_size; i > position; --i)
        entries[i] = entries[i - 1];
    entries[position] = Entry{element.get(), &element->playback};
    element.release();
    ++m_size;
}

void PlayElList::push_back(std::unique_ptr<PlayEl> element)
{
    insert(m_size, std::move(element));
}

std::unique_ptr<PlayEl> PlayElList::take(std::size_t position)
{
    Entry* entries = data();
    std::unique_ptr<PlayEl> element(entries[position].element);
    for (std::size_t i = position + 1; i < m_size; ++i)
        entries[i - 1] = entries[i];
    --m_size;
    return element;
}

std::unique_ptr<PlayEl> PlayElList::replace(std::size_t position, std::unique_ptr<PlayEl> element)
{
    Entry& entry = data()[position];
    std::unique_ptr<PlayEl> old(entry.element);
    entry = Entry{element.get(), &element->playback};
    element.release();
    return old;
}
