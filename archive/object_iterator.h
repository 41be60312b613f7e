// Walks the objects of class T in T's typed array in ascending id order, skipping objects of
// other classes: the committed objects, or (withPendingEdits) the calling thread's view.
#pragma once

#include "archive/const_object_ptr.h"
#include "archive/object_iterator_base.h"

namespace Archive {

// Steps `base` until its current object is a T, which becomes `current`; false, with a null
// `current`, at the end. Shared by the typed iterators.
template <class T, class Base> bool advanceToClass(Base& base, ConstObjectPtr<T>& current)
{
    while (base.next()) {
        current = ConstObjectPtr<T>(base.current());
        if (current)
            return true;
    }
    current = ConstObjectPtr<T>();
    return false;
}

template <class T> class ObjectIterator
{
public:
    explicit ObjectIterator(int dbId = 0) : m_base(getArrayIdForType<T>(), dbId) {}
    static ObjectIterator withPendingEdits(int dbId = 0)
    {
        return ObjectIterator(ObjectIteratorBase::withPendingEdits(getArrayIdForType<T>(), dbId));
    }

    // Moves to the next object of class T; false at the end.
    bool next() { return advanceToClass(m_base, m_current); }
    // The current object with its sequence; null before the first and after the last step.
    const ConstObjectPtr<T>& get() const { return m_current; }
    ObjectId id() const { return m_current.id(); }

private:
    explicit ObjectIterator(ObjectIteratorBase base) : m_base(std::move(base)) {}

    ObjectIteratorBase m_base;
    ConstObjectPtr<T> m_current;
};

} // namespace Archive
