// Reading and writing of polymorphic object slots: members that own a pointer to an object of
// any registered class (null allowed). A null slot is the tags of code 18 alone; an object is its
// class code's tags around the object's own stream form. Reading creates the object from the
// code found in the stream and refuses codes that do not fit the slot: value records, classes
// of another root and classes that are not the slot's type.
//
// Root classes other than `Archive::ObjectBase` specialise `Archive::RegistryRootOf` for their
// class, and their slots name the root: `readObjectSlot<Vob::PlayAction, Vob::PlayAction>(...)`.
#pragma once

#include "archive/in_stream.h"
#include "archive/object_base.h"
#include "archive/out_stream.h"
#include "archive/registry.h"

#include <memory>
#include <stdexcept>
#include <type_traits>

namespace Archive {

// The registry root of a root class.
template <class Root> struct RegistryRootOf;

template <> struct RegistryRootOf<ObjectBase>
{
    static constexpr RegistryRoot value = RegistryRoot::ObjectBase;
};

namespace SlotDetail {

[[noreturn]] void throwWrongRoot(int code, RegistryRoot expected);
[[noreturn]] void throwWrongClass(int code);
// Throws the registry's error for a code that is not registered.
void requireRegistered(int code);

template <class T, class Root> std::unique_ptr<T> createFor(int code)
{
    static_assert(std::is_base_of<Root, T>::value, "the slot's class must derive from its root");
    // The common case, every object of a typed array: one registry lookup, the same errors.
    if constexpr (std::is_same<T, ObjectBase>::value && std::is_same<Root, ObjectBase>::value)
        return Registry::createObject(code);
    requireRegistered(code);
    if (Registry::rootOf(code) != RegistryRootOf<Root>::value)
        throwWrongRoot(code, RegistryRootOf<Root>::value);
    std::unique_ptr<Root> object(static_cast<Root*>(Registry::create(code)));
    if constexpr (std::is_same<T, Root>::value) {
        return object;
    } else {
        T* typed = dynamic_cast<T*>(object.get());
        if (typed == nullptr)
            throwWrongClass(code);
        object.release();
        return std::unique_ptr<T>(typed);
    }
}

// A failed read inside the object (a short value, a refused variant) fails the slot at once:
// the binary form has no closing tag bytes, so the last object of a file would otherwise be
// taken with the zeros the failed read left.
template <class T, class Root> std::unique_ptr<T> readNew(InStream& in, int code)
{
    std::unique_ptr<T> object = createFor<T, Root>(code);
    in.readOpeningTag(code);
    object->streamIn(in);
    in.readClosingTag(code);
    in.throwIfFailed();
    return object;
}

} // namespace SlotDetail

template <class T> void writeObjectSlot(OutStream& out, const T* object)
{
    if (object == nullptr) {
        out.writeOpeningTag(Codes::Null, false);
        out.writeClosingTag(Codes::Null);
        return;
    }
    const int code = object->typeCode();
    out.writeOpeningTag(code, true);
    object->streamOut(out);
    out.writeClosingTag(code);
}

template <class T> void writeObjectSlot(OutStream& out, const std::unique_ptr<T>& object)
{
    writeObjectSlot(out, object.get());
}

template <class T> void writeObjectSlot(OutStream& out, const std::shared_ptr<T>& object)
{
    writeObjectSlot(out, object.get());
}

// Replaces the slot's object by the one in the stream (or by null) once it is read whole; on an
// error the slot keeps what it held.
template <class T, class Root = ObjectBase>
void readObjectSlot(InStream& in, std::unique_ptr<T>& slot)
{
    const int code = in.peekTag();
    if (code == Codes::Null) {
        in.readOpeningTag(Codes::Null);
        in.readClosingTag(Codes::Null);
        slot.reset();
        return;
    }
    slot = SlotDetail::readNew<T, Root>(in, code);
}

template <class T, class Root = ObjectBase>
void readObjectSlot(InStream& in, std::shared_ptr<T>& slot)
{
    std::unique_ptr<T> object;
    readObjectSlot<T, Root>(in, object);
    slot = std::move(object);
}

} // namespace Archive
