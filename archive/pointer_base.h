// Marker pointers of the object database. A slot or handle whose pointer value is 0, 1 or 2 holds
// no object: 0 is empty, 1 the removed marker of a thread's pending view, 2 a further marker that
// is never taken for an object. Markers are shared pointers whose deleter deletes nothing.
#pragma once

#include <cstdint>
#include <memory>

namespace Archive {

class ObjectBase;

class PointerBase
{
public:
    // The deleter of marker pointers: they point at no object, so nothing is deleted.
    struct CustomDeleter
    {
        void operator()(const void*) const {}
    };

    static constexpr std::uintptr_t removedValue = 1;
    static constexpr std::uintptr_t spareValue = 2;

    // A shared pointer with the removed marker value.
    static std::shared_ptr<ObjectBase> removedMarker();

    static bool holdsObject(const void* pointer)
    {
        return reinterpret_cast<std::uintptr_t>(pointer) > spareValue;
    }
    static bool isRemovedMarker(const void* pointer)
    {
        return reinterpret_cast<std::uintptr_t>(pointer) == removedValue;
    }
};

} // namespace Archive
