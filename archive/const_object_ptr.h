// The read handle of a persisted object of class T: the shared object with the sequence and
// modification time of the version it refers to. Copies share the object, which stays alive
// while any handle refers to it. Converting from a handle of another class gives a null handle
// when the object is not a T; the removed marker passes through; sequence and time stay.
#pragma once

#include "archive/array_id_for_type.h"
#include "archive/object_slot.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace Archive {

template <class T> class ConstObjectPtr
{
public:
    ConstObjectPtr() = default;
    ConstObjectPtr(const ObjectSlot& slot) { assign(slot); }
    template <class U> ConstObjectPtr(const ConstObjectPtr<U>& other) { assign(other.slot()); }
    explicit ConstObjectPtr(std::shared_ptr<T> object, std::uint32_t sequence = 0,
                            std::uint32_t modifiedTime = 0)
    {
        m_typed = object.get();
        m_slot = ObjectSlot{std::shared_ptr<ObjectBase>(object, static_cast<ObjectBase*>(m_typed)),
                            sequence, modifiedTime};
    }

    const T* get() const { return m_typed; }
    const T* operator->() const { return m_typed; }
    const T& operator*() const { return *m_typed; }
    explicit operator bool() const { return m_typed != nullptr; }
    bool isNull() const { return m_typed == nullptr; }
    bool isRemovedMarker() const { return m_slot.isRemovedMarker(); }

    std::uint32_t sequence() const { return m_slot.sequence; }
    std::uint32_t modifiedTime() const { return m_slot.modifiedTime; }
    // The object's id, or INVALID_OBJECT for a null handle.
    ObjectId id() const { return m_typed ? m_slot.object->id : INVALID_OBJECT; }
    const ObjectSlot& slot() const { return m_slot; }
    std::shared_ptr<const T> sharedPointer() const
    {
        return m_typed ? std::shared_ptr<const T>(m_slot.object, m_typed) : nullptr;
    }

    template <class U> bool operator==(const ConstObjectPtr<U>& other) const
    {
        return m_slot.object == other.slot().object;
    }
    template <class U> bool operator!=(const ConstObjectPtr<U>& other) const
    {
        return !(*this == other);
    }

    // The committed object of that id in T's typed array; null when absent or not a T.
    static ConstObjectPtr find(ObjectId id, int dbId = 0);
    // The object as the calling thread sees it (its own pending version first).
    static ConstObjectPtr findCurrent(ObjectId id, int dbId = 0);

protected:
    void assign(const ObjectSlot& slot)
    {
        m_typed = nullptr;
        if (!slot.holdsObject()) {
            m_slot = slot;
            return;
        }
        m_typed = dynamic_cast<T*>(slot.object.get());
        m_slot = m_typed ? slot : ObjectSlot{nullptr, slot.sequence, slot.modifiedTime};
    }

    ObjectSlot m_slot;
    T* m_typed = nullptr;
};

} // namespace Archive

#include "archive/object_access.h"
