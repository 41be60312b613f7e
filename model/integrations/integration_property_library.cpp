#include "model/integrations/integration_property_library.h"

#include "model/integrations/tessaro_integration.h"

#include "model/controller.h"
#include "model/dali_interface.h"
#include "model/space.h"
#include "model/tag_set.h"

#include "archive/const_object_ptr.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include <algorithm>

namespace {

constexpr std::uint32_t libraryDaliInterfaceArray = 12;
constexpr std::uint32_t libraryControllerArray = 19;
constexpr std::uint32_t librarySpaceArray = 45;
constexpr std::uint32_t libraryTagSetArray = 46;
// The project's controller, which offers the controller-wide endpoints.
constexpr std::uint32_t libraryControllerId = 0;

using LibraryKindEntry = IntegrationPropertyLibrary::KindEntry;
using LibraryProviderEntry = IntegrationPropertyLibrary::ProviderEntry;
using LibraryPropertyList = IntegrationPropertyLibrary::List;

LibraryPropertyList::const_iterator findLibraryKindEntry(const LibraryPropertyList& list,
                                                         const QUuid& kind)
{
    return std::find_if(list.begin(), list.end(),
                        [&kind](const LibraryKindEntry& entry) { return entry.kind == kind; });
}

LibraryPropertyList::iterator findLibraryKindEntry(LibraryPropertyList& list, const QUuid& kind)
{
    return std::find_if(list.begin(), list.end(),
                        [&kind](const LibraryKindEntry& entry) { return entry.kind == kind; });
}

template <class Providers>
auto findLibraryProviderEntry(Providers& providers, std::uint32_t arrayId, std::uint32_t objectId)
{
    return std::find_if(providers.begin(), providers.end(),
                        [arrayId, objectId](const LibraryProviderEntry& entry) {
                            return entry.arrayId == arrayId && entry.objectId == objectId;
                        });
}

const LibraryProviderEntry* findLibraryListedProvider(const LibraryPropertyList* list,
                                                      const QUuid& kind, std::uint32_t arrayId,
                                                      std::uint32_t objectId)
{
    if (list == nullptr)
        return nullptr;
    const auto kindEntry = findLibraryKindEntry(*list, kind);
    if (kindEntry == list->end())
        return nullptr;
    const auto provider = findLibraryProviderEntry(kindEntry->providers, arrayId, objectId);
    return provider == kindEntry->providers.end() ? nullptr : &*provider;
}

// Removes the provider from every kind, then every kind left without providers.
void removeLibraryProviderFrom(LibraryPropertyList& list, std::uint32_t arrayId,
                               std::uint32_t objectId)
{
    for (LibraryKindEntry& entry : list) {
        auto& providers = entry.providers;
        providers.erase(std::remove_if(providers.begin(), providers.end(),
                                       [arrayId, objectId](const LibraryProviderEntry& provider) {
                                           return provider.arrayId == arrayId &&
                                                  provider.objectId == objectId;
                                       }),
                        providers.end());
    }
    list.erase(
        std::remove_if(list.begin(), list.end(),
                       [](const LibraryKindEntry& entry) { return entry.providers.empty(); }),
        list.end());
}

bool isLibraryEmergencyTagSet(std::uint32_t tagSetId, int dbId, bool* found)
{
    const auto tagSet = Archive::findCurrentObject<TagSet>(tagSetId, dbId);
    *found = static_cast<bool>(tagSet);
    return tagSet && tagSet->type() == TagSet::Type::Emergency;
}

// Whether an Emergency tag set other than the one given exists, as the calling thread sees it.
bool hasOtherLibraryEmergencyTagSet(std::uint32_t tagSetId, int dbId)
{
    for (auto it = Archive::ObjectIterator<TagSet>::withPendingEdits(dbId); it.next();) {
        if (it.id() != tagSetId && it.get()->type() == TagSet::Type::Emergency)
            return true;
    }
    return false;
}

} // namespace

IntegrationPropertyLibrary::~IntegrationPropertyLibrary() = default;

const IntegrationPropertyLibrary::List*
IntegrationPropertyLibrary::list(std::int32_t accessor) const
{
    if (accessor == IntegrationSourceList)
        return &m_sources;
    if (accessor == IntegrationSinkList)
        return &m_sinks;
    return nullptr;
}

IntegrationPropertyLibrary::List* IntegrationPropertyLibrary::mutableList(std::int32_t accessor)
{
    return const_cast<List*>(static_cast<const IntegrationPropertyLibrary*>(this)->list(accessor));
}

int IntegrationPropertyLibrary::kindCount(std::int32_t accessor) const
{
    const List* kinds = list(accessor);
    return kinds == nullptr ? 0 : int(kinds->size());
}

QUuid IntegrationPropertyLibrary::kindAt(std::int32_t accessor, int row) const
{
    const List* kinds = list(accessor);
    if (kinds == nullptr || row < 0 || row >= int(kinds->size()))
        return QUuid();
    return (*kinds)[std::size_t(row)].kind;
}

std::vector<IntegrationPropertyProvider>
IntegrationPropertyLibrary::providers(std::int32_t accessor, const QUuid& kind) const
{
    std::vector<IntegrationPropertyProvider> result;
    const List* kinds = list(accessor);
    if (kinds == nullptr)
        return result;
    const auto entry = findLibraryKindEntry(*kinds, kind);
    if (entry == kinds->end())
        return result;
    for (const ProviderEntry& provider : entry->providers)
        result.push_back({provider.arrayId, provider.objectId});
    return result;
}

std::vector<IntegrationPropertyKey>
IntegrationPropertyLibrary::keys(std::int32_t accessor, const QUuid& kind,
                                 const IntegrationPropertyProvider& provider) const
{
    std::vector<IntegrationPropertyKey> result;
    const ProviderEntry* entry =
        findLibraryListedProvider(list(accessor), kind, provider.arrayId, provider.objectId);
    if (entry == nullptr)
        return result;
    for (const std::uint32_t index : entry->indexes)
        result.emplace_back(kind, provider.arrayId, provider.objectId, index);
    return result;
}

bool IntegrationPropertyLibrary::contains(std::int32_t accessor,
                                          const IntegrationPropertyKey& key) const
{
    const ProviderEntry* entry =
        findLibraryListedProvider(list(accessor), key.propertyId, key.arrayId, key.objectId);
    return entry != nullptr &&
           std::binary_search(entry->indexes.begin(), entry->indexes.end(), key.index);
}

void IntegrationPropertyLibrary::add(std::int32_t accessor, const QUuid& kind,
                                     std::uint32_t arrayId, std::uint32_t objectId,
                                     std::uint32_t index)
{
    List* kinds = mutableList(accessor);
    if (kinds == nullptr)
        return;
    auto kindEntry = findLibraryKindEntry(*kinds, kind);
    if (kindEntry == kinds->end())
        kindEntry = kinds->insert(kinds->end(), KindEntry{kind, {}});
    auto& providerEntries = kindEntry->providers;
    auto provider = findLibraryProviderEntry(providerEntries, arrayId, objectId);
    if (provider == providerEntries.end())
        provider =
            providerEntries.insert(providerEntries.end(), ProviderEntry{arrayId, objectId, {}});
    auto& indexes = provider->indexes;
    const auto position = std::lower_bound(indexes.begin(), indexes.end(), index);
    if (position == indexes.end() || *position != index)
        indexes.insert(position, index);
}

void IntegrationPropertyLibrary::remove(std::int32_t accessor, const QUuid& kind,
                                        std::uint32_t arrayId, std::uint32_t objectId,
                                        std::uint32_t index)
{
    List* kinds = mutableList(accessor);
    if (kinds == nullptr)
        return;
    const auto kindEntry = findLibraryKindEntry(*kinds, kind);
    if (kindEntry == kinds->end())
        return;
    auto& providerEntries = kindEntry->providers;
    const auto provider = findLibraryProviderEntry(providerEntries, arrayId, objectId);
    if (provider == providerEntries.end())
        return;
    auto& indexes = provider->indexes;
    const auto position = std::lower_bound(indexes.begin(), indexes.end(), index);
    if (position == indexes.end() || *position != index)
        return;
    indexes.erase(position);
    if (indexes.empty())
        providerEntries.erase(provider);
    if (providerEntries.empty())
        kinds->erase(kindEntry);
}

void IntegrationPropertyLibrary::addSource(const QUuid& kind, std::uint32_t arrayId,
                                           std::uint32_t objectId, std::uint32_t index)
{
    add(IntegrationSourceList, kind, arrayId, objectId, index);
}

void IntegrationPropertyLibrary::addSink(const QUuid& kind, std::uint32_t arrayId,
                                         std::uint32_t objectId, std::uint32_t index)
{
    add(IntegrationSinkList, kind, arrayId, objectId, index);
}

void IntegrationPropertyLibrary::removeSource(const QUuid& kind, std::uint32_t arrayId,
                                              std::uint32_t objectId, std::uint32_t index)
{
    remove(IntegrationSourceList, kind, arrayId, objectId, index);
}

void IntegrationPropertyLibrary::removeSink(const QUuid& kind, std::uint32_t arrayId,
                                            std::uint32_t objectId, std::uint32_t index)
{
    remove(IntegrationSinkList, kind, arrayId, objectId, index);
}

void IntegrationPropertyLibrary::addBoth(const QUuid& kind, std::uint32_t arrayId,
                                         std::uint32_t objectId, std::uint32_t index)
{
    addSource(kind, arrayId, objectId, index);
    addSink(kind, arrayId, objectId, index);
}

void IntegrationPropertyLibrary::removeBoth(const QUuid& kind, std::uint32_t arrayId,
                                            std::uint32_t objectId, std::uint32_t index)
{
    removeSource(kind, arrayId, objectId, index);
    removeSink(kind, arrayId, objectId, index);
}

void IntegrationPropertyLibrary::removeProvider(std::uint32_t arrayId, std::uint32_t objectId)
{
    removeLibraryProviderFrom(m_sources, arrayId, objectId);
    removeLibraryProviderFrom(m_sinks, arrayId, objectId);
}

void IntegrationPropertyLibrary::addSpace(std::uint32_t spaceId)
{
    addBoth(TessaroIntegration::ActiveScene, librarySpaceArray, spaceId, 0);
    addBoth(TessaroIntegration::IntensityMaster, librarySpaceArray, spaceId, 0);
}

void IntegrationPropertyLibrary::removeSpace(std::uint32_t spaceId)
{
    removeProvider(librarySpaceArray, spaceId);
}

void IntegrationPropertyLibrary::addTagSet(std::uint32_t tagSetId, int dbId)
{
    bool found = false;
    if (isLibraryEmergencyTagSet(tagSetId, dbId, &found))
        addBoth(TessaroIntegration::Emergency, libraryControllerArray, libraryControllerId, 0);
    else if (found)
        addBoth(TessaroIntegration::ActiveTag, libraryTagSetArray, tagSetId, 0);
}

void IntegrationPropertyLibrary::removeTagSet(std::uint32_t tagSetId, int dbId)
{
    bool found = false;
    if (isLibraryEmergencyTagSet(tagSetId, dbId, &found)) {
        // The controller's one Emergency endpoint stays while another Emergency set offers it.
        if (!hasOtherLibraryEmergencyTagSet(tagSetId, dbId))
            removeBoth(TessaroIntegration::Emergency, libraryControllerArray, libraryControllerId,
                       0);
    } else if (found) {
        removeProvider(libraryTagSetArray, tagSetId);
    }
}

void IntegrationPropertyLibrary::addDaliInterface(std::uint32_t interfaceId)
{
    const auto addGroup = [this, interfaceId](std::uint32_t index, bool sceneSink) {
        addSource(TessaroIntegration::DaliScene, libraryDaliInterfaceArray, interfaceId, index);
        addSource(TessaroIntegration::DaliDirectLevel, libraryDaliInterfaceArray, interfaceId,
                  index);
        addSource(TessaroIntegration::DaliLevelDown, libraryDaliInterfaceArray, interfaceId, index);
        addSource(TessaroIntegration::DaliLevelOff, libraryDaliInterfaceArray, interfaceId, index);
        addSource(TessaroIntegration::DaliLevelUp, libraryDaliInterfaceArray, interfaceId, index);
        if (sceneSink)
            addSink(TessaroIntegration::DaliScene, libraryDaliInterfaceArray, interfaceId, index);
        addSink(TessaroIntegration::DaliDirectLevel, libraryDaliInterfaceArray, interfaceId, index);
    };
    for (std::uint32_t group = 0; group < daliGroupCount; ++group)
        addGroup(group, true);
    addGroup(daliBroadcastIndex, false);
}

void IntegrationPropertyLibrary::removeDaliInterface(std::uint32_t interfaceId)
{
    removeProvider(libraryDaliInterfaceArray, interfaceId);
}

QUuid IntegrationPropertyLibrary::inputKind(std::uint8_t mode)
{
    return mode != 0 ? TessaroIntegration::DigitalInput : TessaroIntegration::AnalogInput;
}

void IntegrationPropertyLibrary::addInput(std::uint32_t controllerId, std::uint32_t input,
                                          std::uint8_t mode)
{
    addSource(inputKind(mode), libraryControllerArray, controllerId, input);
}

void IntegrationPropertyLibrary::removeInput(std::uint32_t controllerId, std::uint32_t input,
                                             std::uint8_t mode)
{
    removeSource(inputKind(mode), libraryControllerArray, controllerId, input);
}

void IntegrationPropertyLibrary::changeInputMode(std::uint32_t controllerId, std::uint32_t input,
                                                 std::uint8_t oldMode, std::uint8_t newMode)
{
    removeInput(controllerId, input, oldMode);
    addInput(controllerId, input, newMode);
}

void IntegrationPropertyLibrary::replaceInputSource(std::uint32_t controllerId, std::uint32_t input,
                                                    bool oldDigital, bool newDigital)
{
    changeInputMode(controllerId, input, oldDigital ? 1 : 0, newDigital ? 1 : 0);
}

void IntegrationPropertyLibrary::addControllerEndpoints(int dbId)
{
    // Only the project's own controller has inputs to offer.
    if (const auto controller = Archive::findObject<Controller>(libraryControllerId, dbId)) {
        for (std::uint32_t input = 0; input < 2; ++input)
            addInput(libraryControllerId, input, controller->gpioInput(input).type);
    }
    addSink(TessaroIntegration::DigitalOutput, libraryControllerArray, libraryControllerId, 0);
    addSink(TessaroIntegration::DigitalOutput, libraryControllerArray, libraryControllerId, 1);
    addSource(TessaroIntegration::PushButton, libraryControllerArray, libraryControllerId, 0);
    addBoth(TessaroIntegration::SuppressSchedule, libraryControllerArray, libraryControllerId, 0);
}

void IntegrationPropertyLibrary::rebuild(int dbId)
{
    m_sources.clear();
    m_sinks.clear();
    addControllerEndpoints(dbId);

    Archive::ObjectIterator<DaliInterface> interfaces(dbId);
    while (interfaces.next())
        addDaliInterface(interfaces.id());

    Archive::ObjectIterator<Space> spaces(dbId);
    while (spaces.next())
        addSpace(spaces.id());

    // Committed tag sets, as the rest of the rebuild reads them.
    Archive::ObjectIterator<TagSet> tagSets(dbId);
    while (tagSets.next()) {
        if (tagSets.get()->type() == TagSet::Type::Emergency)
            addBoth(TessaroIntegration::Emergency, libraryControllerArray, libraryControllerId, 0);
        else
            addBoth(TessaroIntegration::ActiveTag, libraryTagSetArray, tagSets.id(), 0);
    }
}

void IntegrationPropertyLibrary::streamIn(InStream&) {}

void IntegrationPropertyLibrary::streamOut(OutStream&) const {}

int IntegrationPropertyLibrary::typeCode() const
{
    return Archive::ObjectBase::staticTypeCode();
}

IntegrationPropertyLibrary* IntegrationPropertyLibrary::clone() const
{
    auto* copy = new IntegrationPropertyLibrary(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
