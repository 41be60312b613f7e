// A slot vector of owned elements addressed by small ids, with the elements also linked in a list
// kept in the elements' own `less` order. Timelines keep their elements in it: the slot gives the
// element of an id at once, the list walks them in order. Slots start at an initial count and grow
// by that count as a step, never beyond a maximum.
//
// Elements derive from `sortvector_el` (list links and a 16-bit id) and provide `less` and
// `clone`. An insert that cannot take the element answers 0xFFFFFFFF and leaves the element with
// the caller; copies clone every element with its id and place.
#pragma once

#include "zelkor_core/assertions.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

// The links of an element of an intrusive list; null while unlinked.
template <class T> class list_node
{
public:
    list_node() = default;
    // A copy is not linked anywhere.
    list_node(const list_node&) {}
    list_node& operator=(const list_node&) { return *this; }

    bool isLinked() const { return m_prev != nullptr; }

    list_node* m_prev = nullptr;
    list_node* m_next = nullptr;
};

// An intrusive doubly-linked list of nodes it does not own, around a sentinel node.
template <class T> class poly_list
{
public:
    using node = list_node<T>;

    class iterator
    {
    public:
        iterator() = default;
        iterator(node* current, const node* sentinel) : m_node(current), m_sentinel(sentinel) {}

        T& operator*() const { return *get(); }
        T* operator->() const { return get(); }
        T* get() const
        {
            if (m_node == nullptr || m_node == m_sentinel)
                throw std::logic_error("poly_list iterator invalid");
            return static_cast<T*>(m_node);
        }
        iterator& operator++()
        {
            if (m_node == nullptr || m_node == m_sentinel)
                throw std::logic_error("poly_list iterator invalid");
            m_node = m_node->m_next;
            return *this;
        }
        iterator& operator--()
        {
            if (m_node == nullptr || m_node->m_prev == m_sentinel)
                throw std::logic_error("poly_list iterator invalid");
            m_node = m_node->m_prev;
            return *this;
        }
        bool operator==(const iterator& other) const { return m_node == other.m_node; }
        bool operator!=(const iterator& other) const { return m_node != other.m_node; }
        node* nodePointer() const { return m_node; }

    private:
        node* m_node = nullptr;
        const node* m_sentinel = nullptr;
    };

    poly_list() { m_sentinel.m_prev = m_sentinel.m_next = &m_sentinel; }
    poly_list(const poly_list&) = delete;
    poly_list& operator=(const poly_list&) = delete;
    // Unlinks every node (they stay with their owner).
    ~poly_list() { clear(); }

    iterator begin() { return iterator(m_sentinel.m_next, &m_sentinel); }
    iterator end() { return iterator(&m_sentinel, &m_sentinel); }
    bool empty() const { return m_sentinel.m_next == &m_sentinel; }
    // The last node, or the sentinel when empty.
    node* last() { return m_sentinel.m_prev; }
    node* sentinel() { return &m_sentinel; }

    // Links n after position (the sentinel links it first).
    void linkAfter(node* position, node* n)
    {
        n->m_prev = position;
        n->m_next = position->m_next;
        position->m_next->m_prev = n;
        position->m_next = n;
    }

    void unlink(node* n)
    {
        if (n == nullptr || n == &m_sentinel || !n->isLinked())
            throw std::logic_error("poly_list unlink failed as object not in list");
        n->m_prev->m_next = n->m_next;
        n->m_next->m_prev = n->m_prev;
        n->m_prev = n->m_next = nullptr;
    }

    void clear()
    {
        node* n = m_sentinel.m_next;
        while (n != &m_sentinel) {
            node* next = n->m_next;
            n->m_prev = n->m_next = nullptr;
            n = next;
        }
        m_sentinel.m_prev = m_sentinel.m_next = &m_sentinel;
    }

private:
    node m_sentinel;
};

// Base of the elements of a sortvector.
class sortvector_el : public list_node<sortvector_el>
{
public:
    sortvector_el() = default;
    sortvector_el(const sortvector_el& other) : list_node<sortvector_el>(other), m_id(other.m_id) {}
    sortvector_el& operator=(const sortvector_el& other)
    {
        m_id = other.m_id;
        return *this;
    }
    virtual ~sortvector_el() = default;
    // The list order: true when this element goes before the other.
    virtual bool less(const sortvector_el& other) const = 0;
    // A copy with the same id, not linked.
    virtual sortvector_el* clone() const = 0;

    std::uint16_t getId() const { return m_id; }
    void setId(std::uint16_t id) { m_id = id; }

private:
    std::uint16_t m_id = 0;
};

namespace SortVectorDetail {
constexpr const char* source = "containers/sortvector";
}

template <class T> class sortvector
{
public:
    static constexpr std::uint32_t npos = 0xFFFFFFFFu;
    using iterator = typename poly_list<sortvector_el>::iterator;

    sortvector(std::uint32_t initialSlots, std::uint32_t maximumSlots)
        : m_slots(initialSlots), m_step(initialSlots), m_maximum(maximumSlots)
    {
    }
    sortvector(const sortvector& other)
        : m_slots(other.m_slots.size()), m_step(other.m_step), m_maximum(other.m_maximum)
    {
        copyElements(other);
    }
    sortvector& operator=(const sortvector& other)
    {
        if (this != &other) {
            clear();
            m_slots.clear();
            m_slots.resize(other.m_slots.size());
            m_step = other.m_step;
            m_maximum = other.m_maximum;
            copyElements(other);
        }
        return *this;
    }
    ~sortvector() { m_list.clear(); }

    // Takes the element under id (npos: the lowest empty slot). Answers the id, or npos when the
    // slot is taken or lies beyond the maximum; the element then stays with the caller.
    std::uint32_t insert(std::unique_ptr<T>& element, std::uint32_t id)
    {
        if (!element)
            return npos;
        if (id == npos) {
            id = lowestFree();
            if (id == npos)
                return npos;
        } else if (!growToHold(id) || m_slots[id]) {
            return npos;
        }
        T* raw = element.release();
        raw->setId(std::uint16_t(id));
        m_slots[id].reset(raw);
        linkInOrder(raw);
        ++m_count;
        if (std::int32_t(id) > m_highest)
            m_highest = std::int32_t(id);
        if (id == m_freeHint)
            ++m_freeHint;
        return id;
    }

    // Empties the element's slot and answers the next element in the list.
    iterator erase(iterator it)
    {
        T* element = static_cast<T*>(it.get());
        if (!exists(element->getId()))
            reportAssertionFailure("Assert: 'exists(it->getId())' is FALSE", __LINE__,
                                   SortVectorDetail::source);
        iterator next = it;
        ++next;
        remove(element->getId());
        return next;
    }

    void erase(std::uint32_t id)
    {
        if (!exists(id))
            reportAssertionFailure("Assert: 'exists(id)' is FALSE", __LINE__,
                                   SortVectorDetail::source);
        remove(id);
    }

    T& at(std::uint32_t id) const
    {
        if (id >= m_slots.size() || m_slots[id] == nullptr)
            reportAssertionFailure("Assert: 'vector[id] != nullptr' is FALSE", __LINE__,
                                   SortVectorDetail::source);
        return *m_slots[id];
    }
    // The element of the id, or null for an empty or out-of-range slot.
    T* find(std::uint32_t id) const { return id < m_slots.size() ? m_slots[id].get() : nullptr; }
    bool exists(std::uint32_t id) const { return find(id) != nullptr; }

    std::uint32_t count() const { return m_count; }
    bool empty() const { return m_count == 0; }
    // The highest id in use, -1 when empty.
    std::int32_t highestId() const { return m_highest; }
    std::uint32_t slotCount() const { return std::uint32_t(m_slots.size()); }
    std::uint32_t maximumSlots() const { return m_maximum; }

    iterator begin() { return m_list.begin(); }
    iterator end() { return m_list.end(); }

    // Calls f(T&) for every element in list order.
    template <class F> void forEach(F f) const
    {
        auto& list = const_cast<poly_list<sortvector_el>&>(m_list);
        for (auto it = list.begin(); it != list.end(); ++it)
            f(static_cast<T&>(*it));
    }

    void clear()
    {
        m_list.clear();
        for (auto& slot : m_slots)
            slot.reset();
        m_count = 0;
        m_highest = -1;
        m_freeHint = 0;
    }

private:
    bool growToHold(std::uint32_t id)
    {
        if (id >= m_maximum)
            return false;
        while (id >= m_slots.size()) {
            const std::size_t grown = m_slots.size() + (m_step == 0 ? 1 : m_step);
            m_slots.resize(grown < m_maximum ? grown : m_maximum);
        }
        return true;
    }

    std::uint32_t lowestFree()
    {
        std::uint32_t id = m_freeHint;
        while (id < m_slots.size() && m_slots[id])
            ++id;
        m_freeHint = id;
        if (id < m_slots.size())
            return id;
        return growToHold(id) ? id : npos;
    }

    void linkInOrder(T* element)
    {
        auto* position = m_list.last();
        while (position != m_list.sentinel() &&
               element->less(static_cast<const sortvector_el&>(*position)))
            position = position->m_prev;
        m_list.linkAfter(position, element);
    }

    void remove(std::uint32_t id)
    {
        T* element = m_slots[id].get();
        m_list.unlink(element);
        m_slots[id].reset();
        --m_count;
        if (id < m_freeHint)
            m_freeHint = id;
        if (std::int32_t(id) == m_highest) {
            std::int32_t next = m_highest - 1;
            while (next >= 0 && !m_slots[std::size_t(next)])
                --next;
            m_highest = next;
        }
    }

    void copyElements(const sortvector& other)
    {
        other.forEach([this](const T& element) {
            std::unique_ptr<T> copy(static_cast<T*>(element.clone()));
            const std::uint32_t id = element.getId();
            copy->setId(std::uint16_t(id));
            T* raw = copy.get();
            m_slots[id] = std::move(copy);
            m_list.linkAfter(m_list.last(), raw);
            ++m_count;
        });
        m_highest = other.m_highest;
        m_freeHint = 0;
    }

    std::vector<std::unique_ptr<T>> m_slots;
    poly_list<sortvector_el> m_list;
    std::uint32_t m_step;
    std::uint32_t m_maximum;
    std::uint32_t m_count = 0;
    std::int32_t m_highest = -1;
    // No slot below it is empty.
    std::uint32_t m_freeHint = 0;
};
