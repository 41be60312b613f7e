// The element objects of an object-model wrapper by id: the first element met with an id keeps
// it, later ones are dropped. The index holds what each element object is made from and makes
// the object on first use, so a large list costs little until a theme asks for its objects. It
// owns the objects it made and marks each as the C++ side's, so that QML's garbage collector
// never deletes one a theme has seen.
#pragma once

#include <QQmlEngine>
#include <QVariant>

#include <cstdint>
#include <map>
#include <memory>

namespace Touch {
namespace V1 {

template <class T, class Source> class QmlElementIndex
{
public:
    void clear() { m_entries.clear(); }

    // False (and nothing stored) when the id is already held.
    bool insert(std::uint32_t id, Source source)
    {
        return m_entries.emplace(id, Entry{std::move(source), nullptr}).second;
    }
    bool contains(std::uint32_t id) const { return m_entries.count(id) != 0; }

    // Null for an id not held, or when make (Source -> std::unique_ptr<T>) gives none.
    template <class Make> T* find(std::uint32_t id, Make&& make) const
    {
        const auto found = m_entries.find(id);
        if (found == m_entries.end())
            return nullptr;
        const Entry& entry = found->second;
        if (!entry.element) {
            entry.element = make(entry.source);
            if (entry.element)
                QQmlEngine::setObjectOwnership(entry.element.get(), QQmlEngine::CppOwnership);
        }
        return entry.element.get();
    }

    // In ascending id order, over what the objects are made from.
    template <class F> void forEach(F&& f) const
    {
        for (const auto& [id, entry] : m_entries)
            f(id, entry.source);
    }

private:
    struct Entry
    {
        Source source;
        mutable std::unique_ptr<T> element;
    };
    std::map<std::uint32_t, Entry> m_entries;
};

// The object as QML sees it; invalid (undefined) for none.
template <class T> QVariant qmlElementValue(T* element)
{
    return element ? QVariant::fromValue(element) : QVariant();
}

} // namespace V1
} // namespace Touch
