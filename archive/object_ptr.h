// The writable handle of an object of class T: the calling thread's pending version (a private
// clone until commit), or a new object that is about to be added.
#pragma once

#include "archive/const_object_ptr.h"

namespace Archive {

class EditIteratorBase;

template <class T> class ObjectPtr : public ConstObjectPtr<T>
{
public:
    ObjectPtr() = default;
    // A writable slot as the database operations hand it out.
    explicit ObjectPtr(const ObjectSlot& slot) : ConstObjectPtr<T>(slot) {}
    template <class U> ObjectPtr(const ObjectPtr<U>& other) : ConstObjectPtr<T>(other.slot()) {}
    explicit ObjectPtr(std::shared_ptr<T> object, std::uint32_t sequence = 0,
                       std::uint32_t modifiedTime = 0)
        : ConstObjectPtr<T>(std::move(object), sequence, modifiedTime)
    {
    }

    // A new object of class T, not yet in any array.
    template <class... Args> static ObjectPtr create(Args&&... args)
    {
        return ObjectPtr(std::make_shared<T>(std::forward<Args>(args)...));
    }

    T* get() const { return this->m_typed; }
    T* operator->() const { return this->m_typed; }
    T& operator*() const { return *this->m_typed; }

    // The calling thread's writable version of that object of T's typed array, made on first
    // use in the transaction; null when absent or not a T.
    static ObjectPtr edit(ObjectId id, int dbId = 0);
    // The writable version of the current object of an editing iteration.
    static ObjectPtr edit(EditIteratorBase& iterator);
};

} // namespace Archive

#include "archive/object_access.h"
