#include "io_modules/type_lookup.h"

#include <utility>
#include <vector>

namespace IoModules::JsonStreaming::detail {

namespace {

using NameRows = std::vector<std::pair<std::uint8_t, const char*>>;

NameRows typeNameRows(IoMPropertyTemplate::Type)
{
    return {{0, "int"},        {1, "string"},       {2, "double"},      {3, "bool"},
            {4, "ipAddress"},  {100, "serial"},     {101, "digitalIn"}, {102, "digitalOut"},
            {103, "analogIn"}, {104, "universeKey"}};
}

NameRows typeNameRows(IoMPropertyEditorTemplate::Type)
{
    return {{0, "dropdown"}, {1, "spinbox"},  {2, "doubleSpinbox"}, {3, "ipAddress"},
            {4, "toggle"},   {5, "lineEdit"}, {11, "multidropdown"}};
}

NameRows typeNameRows(IoMTriggerConditionActionTemplate::Type)
{
    return {{0, "triggers"}, {1, "conditions"}, {2, "actions"}};
}

} // namespace

template <class T> const typename TypeLookup<T>::Table& TypeLookup<T>::get()
{
    static const Table table = [] {
        Table built;
        for (const auto& [value, name] : typeNameRows(T()))
            built.insert(Entry{T(value), QString::fromLatin1(name)});
        return built;
    }();
    return table;
}

template <class T> T TypeLookup<T>::typeFromString(const QString& name)
{
    const auto& byName = get().template get<ByName>();
    const auto found = byName.find(name);
    return found == byName.end() ? T(255) : found->value;
}

template <class T> const QString& TypeLookup<T>::toString(T value)
{
    static const QString none;
    const auto& byValue = get().template get<ByValue>();
    const auto found = byValue.find(value);
    return found == byValue.end() ? none : found->name;
}

template <class T> QStringList TypeLookup<T>::allStrings()
{
    QStringList names;
    for (const Entry& entry : get().template get<ByValue>())
        names.append(entry.name);
    return names;
}

template class TypeLookup<IoMPropertyTemplate::Type>;
template class TypeLookup<IoMPropertyEditorTemplate::Type>;
template class TypeLookup<IoMTriggerConditionActionTemplate::Type>;

} // namespace IoModules::JsonStreaming::detail
