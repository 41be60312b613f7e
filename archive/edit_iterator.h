// Walks the objects of class T as the calling thread sees them, for editing inside its
// transaction: `edit` gives the writable version of the current object. Refused with code 15
// while the thread delivers change signals.
#pragma once

#include "archive/edit_iterator_base.h"
#include "archive/object_iterator.h"
#include "archive/object_ptr.h"

namespace Archive {

template <class T> class EditIterator
{
public:
    explicit EditIterator(int dbId = 0) : m_base(getArrayIdForType<T>(), dbId) {}

    bool next() { return advanceToClass(m_base, m_current); }
    const ConstObjectPtr<T>& get() const { return m_current; }
    ObjectId id() const { return m_current.id(); }
    // The writable version of the current object; null when there is none.
    ObjectPtr<T> edit()
    {
        if (!m_current)
            return ObjectPtr<T>();
        ObjectPtr<T> writable(m_base.edit());
        m_current = writable;
        return writable;
    }

private:
    EditIteratorBase m_base;
    ConstObjectPtr<T> m_current;
};

} // namespace Archive
