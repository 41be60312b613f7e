// The registry codes of the project model: every persisted class, polymorphic record, embedded
// value record and abstract base of the model, with the code and name that stored streams carry.
// The table is part of the stored format: a code never changes its number or its name.
//
// The registry declares the entries when it is first used, after its own codes. Each class
// attaches its factory where it is defined, through `attachModelFactory` or a
// `ModelFactoryRegistrar`; until then `Archive::Registry::create` on its code fails with "Class not
// available, id %1".
#pragma once

#include "archive/registry.h"

#include <cstddef>

namespace Archive {

// What a registered type of the model is.
enum class ModelTypeKind {
    ObjectClass,       // an Archive::ObjectBase subclass
    PolymorphicRecord, // held in object slots under a root other than Archive::ObjectBase
    ValueRecord,       // streamed in place inside its owner's stream
    AbstractBase       // registered without a factory
};

struct ModelRegistryEntry
{
    int code;
    const char* name; // registered name (Latin-1)
    ModelTypeKind kind;
    RegistryRoot root;    // the class a factory's pointer points at (None for value records)
    int arrayId;          // typed array fixed by the class itself, -1 where none is fixed here
    const char* typeName; // C++ class, null for value records
};

// The entries in registration order (which decides the code a shared name looks up to).
const ModelRegistryEntry* modelRegistryTable();
std::size_t modelRegistrySize();
// The entry of a code, or null when the model does not use it.
const ModelRegistryEntry* findModelRegistryEntry(int code);

// Makes sure the registry, and with it every entry of the table, exists.
void declareModelRegistry();

// Attaches the factory of a declared model code (std::logic_error when the code is not one of
// the model's declared entries or already has a factory).
void attachModelFactory(int code, Factory factory);

} // namespace Archive
