#include "archive/registry.h"

#include "archive/model_registry.h"
#include "archive/object_base.h"
#include "archive/object_tag.h"

#include <map>
#include <stdexcept>
#include <vector>

namespace Archive {

namespace {

// How an entry makes its objects.
enum class FactoryState {
    Abstract, // registered without a factory: never makes objects
    Pending,  // declared; the defining layer attaches the factory later
    Attached
};

struct Entry
{
    QString name;
    Factory factory = nullptr;
    RegistryRoot root = RegistryRoot::None;
    FactoryState state = FactoryState::Abstract;
};

// Stream tags carry 16-bit codes: entries below this bound are also found by direct index,
// since loading a database looks up the code of every object it reads.
constexpr int directCodes = 0x10000;

struct Indexes
{
    std::map<int, Entry> byCode;
    std::map<QString, int> byName;
    // The entries of byCode (whose nodes never move) by code, up to the highest code below
    // directCodes; null where nothing is registered.
    std::vector<const Entry*> direct;
};

[[noreturn]] void throwRuntime(const QString& text)
{
    throw std::runtime_error(text.toLatin1().toStdString());
}

[[noreturn]] void throwLogic(const QString& text)
{
    throw std::logic_error(text.toLatin1().toStdString());
}

void addEntry(Indexes& indexes, int code, const QString& name, const Entry& entry)
{
    if (indexes.byCode.count(code) != 0)
        throwLogic(QStringLiteral("Duplicate registration for code %1").arg(code));
    const Entry& added = indexes.byCode.emplace(code, entry).first->second;
    indexes.byName.emplace(name, code); // a name already present keeps its first code
    if (code >= 0 && code < directCodes) {
        if (std::size_t(code) >= indexes.direct.size())
            indexes.direct.resize(std::size_t(code) + 1u, nullptr);
        indexes.direct[std::size_t(code)] = &added;
    }
}

// The entry of a code, or null when it is not registered.
const Entry* findEntry(const Indexes& indexes, int code)
{
    if (code >= 0 && code < directCodes)
        return std::size_t(code) < indexes.direct.size() ? indexes.direct[std::size_t(code)]
                                                         : nullptr;
    const auto it = indexes.byCode.find(code);
    return it == indexes.byCode.end() ? nullptr : &it->second;
}

void add(Indexes& indexes, int code, const char* name, Factory factory, RegistryRoot root)
{
    Entry entry{QString::fromLatin1(name), factory, root,
                factory ? FactoryState::Attached : FactoryState::Abstract};
    addEntry(indexes, code, entry.name, entry);
}

void addBasicValueCodes(Indexes& indexes)
{
    static const struct
    {
        int code;
        const char* name;
    } basics[] = {{0, "int32"},      {1, "int16"},     {2, "int8"},       {3, "uint32"},
                  {4, "uint16"},     {5, "uint8"},     {6, "vector"},     {7, "list"},
                  {8, "map"},        {9, "set"},       {10, "float"},     {11, "double"},
                  {12, "bool"},      {13, "string"},   {14, "QUuid"},     {16, "pair"},
                  {18, "NULL"},      {19, "bitset"},   {20, "QHash"},     {21, "QByteArray"},
                  {22, "QDateTime"}, {23, "QDate"},    {24, "bitvector"}, {25, "QTime"},
                  {26, "QRect"},     {27, "QSize"},    {28, "uint64"},    {29, "QPointF"},
                  {30, "QSizeF"},    {31, "QList"},    {32, "QVariant"},  {33, "QStringList"},
                  {34, "array"},     {35, "DateTime"}, {36, "int64"},     {37, "optional"},
                  {38, "QRectF"},    {39, "variant"}};
    // Code 17 (QPoint) has no name: the binary stream carries QPoints untagged and the text
    // stream cannot carry them at all.
    for (const auto& basic : basics)
        add(indexes, basic.code, basic.name, nullptr, RegistryRoot::None);
}

void addDatabaseCodes(Indexes& indexes)
{
    add(indexes, 50, "OldFormatArchiveDatabase", nullptr, RegistryRoot::None);
    add(indexes, 51, "ArchiveArray", nullptr, RegistryRoot::None);
    add(indexes, 54, "ArchiveFileObjectPtr", nullptr, RegistryRoot::None);
    add(indexes, 56, "ArchiveDatabase", nullptr, RegistryRoot::None);
    add(indexes, 52, "ObjectBase", &newInstance<ObjectBase>, RegistryRoot::ObjectBase);
    // The directory part of a directory object is not itself an object: object slots never
    // make it. Its class attaches the factory itself.
    addEntry(
        indexes, 53, QStringLiteral("DirectoryBase"),
        Entry{QStringLiteral("DirectoryBase"), nullptr, RegistryRoot::None, FactoryState::Pending});
    add(indexes, 55, "ObjectTag", &newInstance<ObjectTag>, RegistryRoot::None);
}

// The project model's codes, declared from its table in registration order; each class attaches
// its factory where it is defined. Declared here, with the rest, so that the table is always
// linked in and always complete before the first lookup.
void addModelCodes(Indexes& indexes)
{
    const ModelRegistryEntry* table = modelRegistryTable();
    for (std::size_t i = 0; i < modelRegistrySize(); ++i) {
        const ModelRegistryEntry& model = table[i];
        const QString name = QString::fromLatin1(model.name);
        const FactoryState state = model.kind == ModelTypeKind::AbstractBase
                                       ? FactoryState::Abstract
                                       : FactoryState::Pending;
        addEntry(indexes, model.code, name, Entry{name, nullptr, model.root, state});
    }
}

// Created on first use, so that registrars in any translation unit find it whatever the order of
// static initialisation; the database's own codes always come first.
Indexes makeIndexes()
{
    Indexes built;
    addBasicValueCodes(built);
    addDatabaseCodes(built);
    addModelCodes(built);
    return built;
}

Indexes& indexes()
{
    static Indexes instance = makeIndexes();
    return instance;
}

// `what` names the code in the error text: "number" for lookups, "id" for creation.
const Entry& entryOf(int code, const char* what)
{
    const Entry* entry = findEntry(indexes(), code);
    if (entry == nullptr)
        throwRuntime(
            QStringLiteral("Bad registry lookup, %1 %2").arg(QLatin1String(what)).arg(code));
    return *entry;
}

const Entry& registeredEntry(int code)
{
    return entryOf(code, "number");
}

const Entry& entryForCreation(int code)
{
    return entryOf(code, "id");
}

void* make(int code, const Entry& entry)
{
    switch (entry.state) {
    case FactoryState::Abstract:
        throwRuntime(QStringLiteral("Trying to make an abstract object, id %1").arg(code));
    case FactoryState::Pending:
        throwRuntime(QStringLiteral("Class not available, id %1").arg(code));
    case FactoryState::Attached:
        break;
    }
    return entry.factory();
}

} // namespace

void Registry::registerCode(int code, const QString& name, Factory factory, RegistryRoot root)
{
    addEntry(indexes(), code, name,
             Entry{name, factory, root, factory ? FactoryState::Attached : FactoryState::Abstract});
}

void Registry::declareCode(int code, const QString& name, RegistryRoot root)
{
    addEntry(indexes(), code, name, Entry{name, nullptr, root, FactoryState::Pending});
}

void Registry::attachFactory(int code, Factory factory)
{
    auto& byCode = indexes().byCode;
    const auto it = byCode.find(code);
    if (it == byCode.end())
        throwLogic(QStringLiteral("No registration for code %1").arg(code));
    // Only a declared entry takes a factory, and only once: an entry registered whole (with or
    // without a factory) counts as already complete.
    if (it->second.state != FactoryState::Pending)
        throwLogic(QStringLiteral("Duplicate registration for code %1").arg(code));
    if (factory == nullptr)
        throwLogic(QStringLiteral("No factory given for code %1").arg(code));
    it->second.factory = factory;
    it->second.state = FactoryState::Attached;
}

QString Registry::nameOf(int code)
{
    return registeredEntry(code).name;
}

int Registry::codeOf(const QString& name)
{
    const auto& byName = indexes().byName;
    const auto it = byName.find(name);
    if (it == byName.end())
        throwRuntime(QStringLiteral("Bad registry lookup, string %1").arg(name));
    return it->second;
}

RegistryRoot Registry::rootOf(int code)
{
    return registeredEntry(code).root;
}

bool Registry::isRegistered(int code)
{
    return findEntry(indexes(), code) != nullptr;
}

void* Registry::create(int code)
{
    return make(code, entryForCreation(code));
}

void* Registry::createByName(const QString& name)
{
    const auto& byName = indexes().byName;
    const auto it = byName.find(name);
    if (it == byName.end())
        throwRuntime(QStringLiteral("Bad registry lookup, tag %1").arg(name));
    return create(it->second);
}

std::unique_ptr<ObjectBase> Registry::createObject(int code)
{
    const Entry& entry = entryForCreation(code);
    if (entry.root != RegistryRoot::ObjectBase)
        throwRuntime(QStringLiteral("Registry code %1 is not an object class").arg(code));
    return std::unique_ptr<ObjectBase>(static_cast<ObjectBase*>(make(code, entry)));
}

Registrar::Registrar(int code, const QString& name, Factory factory, RegistryRoot root)
{
    Registry::registerCode(code, name, factory, root);
}

} // namespace Archive
