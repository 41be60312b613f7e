// Process-wide registry of stream codes: maps every value type and persisted class to a small
// integer code and a name, and makes new default objects from a code. Object streams use it to
// name their tags and to create the objects of polymorphic slots.
//
// Registration happens during static initialisation (through `Archive::Registrar` objects) and is
// read-only afterwards, so lookups take no lock.
#pragma once

#include <QString>

#include <memory>
#include <type_traits>

namespace Archive {

class ObjectBase;

// The base class an entry's factory answers. Callers convert the untyped pointer of `create` to
// this class (value records: to the record type itself).
enum class RegistryRoot {
    None,
    ObjectBase,
    SkinProperty,
    IntegrationTransformDefinition,
    PlayAction,
    BallastData
};

// A factory makes a new default instance owned by the caller. The pointer it answers must point at
// the entry's root class (for example `static_cast<Archive::ObjectBase*>(new T)` converted to
// void*), so that a caller may convert it back to the root without knowing T; `newInstance` below
// does exactly that. A null factory marks an abstract entry.
using Factory = void* (*)();

// The factory for class T under root class Root (T itself for value records).
template <class T, class Root = T> void* newInstance()
{
    static_assert(std::is_base_of<Root, T>::value, "T must derive from its root class");
    return static_cast<void*>(static_cast<Root*>(new T()));
}

class Registry
{
public:
    // Adds an entry. A code registered twice throws std::logic_error "Duplicate registration for
    // code %1" and changes nothing; a name registered twice keeps its first code.
    static void registerCode(int code, const QString& name, Factory factory,
                             RegistryRoot root = RegistryRoot::ObjectBase);
    // Adds an entry whose factory is attached later by the layer that defines the class.
    static void declareCode(int code, const QString& name, RegistryRoot root);
    // Attaches the factory of a declared entry.
    static void attachFactory(int code, Factory factory);

    static QString nameOf(int code);
    static int codeOf(const QString& name);
    static RegistryRoot rootOf(int code);
    static bool isRegistered(int code);

    // A new default instance of the code's class, owned by the caller (see `Factory`).
    static void* create(int code);
    static void* createByName(const QString& name);
    // A new object of an `Archive::ObjectBase` class; any other root is refused.
    static std::unique_ptr<ObjectBase> createObject(int code);
};

// Registers one entry from a static initialiser.
class Registrar
{
public:
    Registrar(int code, const QString& name, Factory factory,
              RegistryRoot root = RegistryRoot::ObjectBase);
};

// Codes of the basic values and of the database's own records.
namespace Codes {
constexpr int Int32 = 0;
constexpr int Int16 = 1;
constexpr int Int8 = 2;
constexpr int UInt32 = 3;
constexpr int UInt16 = 4;
constexpr int UInt8 = 5;
constexpr int Vector = 6;
constexpr int List = 7;
constexpr int Map = 8;
constexpr int Set = 9;
constexpr int Float = 10;
constexpr int Double = 11;
constexpr int Bool = 12;
constexpr int String = 13;
constexpr int Uuid = 14;
constexpr int Pair = 16;
constexpr int Point = 17;
constexpr int Null = 18;
constexpr int Bitset = 19;
constexpr int Hash = 20;
constexpr int ByteArray = 21;
constexpr int QtDateTime = 22;
constexpr int Date = 23;
constexpr int BitVector = 24;
constexpr int Time = 25;
constexpr int Rect = 26;
constexpr int Size = 27;
constexpr int UInt64 = 28;
constexpr int PointF = 29;
constexpr int SizeF = 30;
constexpr int QtList = 31;
constexpr int Variant = 32;
constexpr int StringList = 33;
constexpr int Array = 34;
constexpr int DateTime = 35;
constexpr int Int64 = 36;
constexpr int Optional = 37;
constexpr int RectF = 38;
constexpr int TaggedUnion = 39;
constexpr int OldFormatArchiveDatabase = 50;
constexpr int ArchiveArray = 51;
constexpr int ObjectBase = 52;
constexpr int DirectoryBase = 53;
constexpr int ArchiveFileObjectPtr = 54;
constexpr int ObjectTag = 55;
constexpr int ArchiveDatabase = 56;
} // namespace Codes

} // namespace Archive
