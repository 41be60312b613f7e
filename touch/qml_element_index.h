// The element objects of an object-model wrapper by id: the first element met with an id keeps
// it, later ones are dropped. The index owns its objects and marks each as the C++ side's, so
// that QML's garbage collector never deletes one a theme has seen.
#pragma once

#include <QQmlEngine>
#include <QVariant>

#include <cstdint>
#include <map>
#include <memory>

namespace Touch {
namespace V1 {

template <class T> class QmlElementIndex
{
public:
    void clear() { m_elements.clear(); }

    // Takes the object over; false (and the object gone) when the id is already held.
    bool insert(std::uint32_t id, std::unique_ptr<T> element)
    {
        QQmlEngine::setObjectOwnership(element.get(), QQmlEngine::CppOwnership);
        return m_elements.emplace(id, std::move(element)).second;
    }

    T* find(std::uint32_t id) const
    {
        const auto found = m_elements.find(id);
        return found == m_elements.end() ? nullptr : found->second.get();
    }

    // The object as QML sees it; invalid (undefined) for an id not held.
    QVariant lookup(std::uint32_t id) const
    {
        T* element = find(id);
        return element ? QVariant::fromValue(element) : QVariant();
    }

    // In ascending id order.
    template <class F> void forEach(F&& f) const
    {
        for (const auto& [id, element] : m_elements)
            f(id, *element);
    }

    std::size_t size() const { return m_elements.size(); }

private:
    std::map<std::uint32_t, std::unique_ptr<T>> m_elements;
};

} // namespace V1
} // namespace Touch
