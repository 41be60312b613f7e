// The open project's own fixture models and the per-project model ids of the user's own types
// (manufacturer 100) and template types (manufacturer 800).
#include "fixture_library/fixture_library.h"

#include "model/function.h"

#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include "zelkor_core/debug_print.h"

namespace {

constexpr int currentDatabase = 0;
constexpr std::uint32_t noModelId = FixtureModelKey::anyModel;

bool hasPerProjectIds(std::uint16_t manufacturer)
{
    return manufacturer == FixtureModelKey::customManufacturer ||
           manufacturer == FixtureLibrary::templateManufacturer;
}

bool isUserOwnedSource(FixtureLibraryTypes::LibrarySource source)
{
    return source == FixtureLibraryTypes::Template || source == FixtureLibraryTypes::Alias ||
           source == FixtureLibraryTypes::Custom;
}

} // namespace

void FixtureLibrary::activateProject()
{
    loadProjectModels();
    assignMissingModelIds();
    rebuildLibraryModel();
}

void FixtureLibrary::deactivateProject()
{
    if (m_libraryModel)
        m_libraryModel->saveFavourites();
    unloadProjectModels();
}

std::uint32_t FixtureLibrary::claimModelId(bitvector& ids, std::uint32_t id)
{
    if (id >= noModelId) {
        const bitvector::size_type free = ids.find_first();
        id = free != bitvector::npos ? std::uint32_t(free) : std::uint32_t(ids.size());
        // The model id field has 1023 usable values; 1023 itself means none.
        if (id >= noModelId)
            return noModelId;
    }
    if (id >= ids.size())
        ids.resize(id + 1, true);
    ids.reset(id);
    return id;
}

void FixtureLibrary::loadProjectModels()
{
    Archive::ObjectIterator<FixtureModel> models(currentDatabase);
    while (models.next()) {
        const FixtureModel& model = *models.get();
        if (!hasFixtureModel(model.spec().key))
            addProjectModel(model, currentDatabase);
    }
}

void FixtureLibrary::addProjectModel(const FixtureModel& projectModel, int dbId)
{
    FixtureModel copy = projectModel;
    remapProjectParameters(copy, projectModel, dbId);
    const std::uint16_t manufacturer = copy.spec().key.manuId();
    if (manufacturer == FixtureModelKey::customManufacturer) {
        adoptProjectKey(copy);
        claimModelId(m_customModelIds, copy.spec().key.modelId());
    } else if (manufacturer == templateManufacturer) {
        adoptProjectKey(copy);
        claimModelId(m_templateModelIds, copy.spec().key.modelId());
    }
    const ModelEntry* entry = findEntry(copy);
    if (entry && !entry->records.empty() &&
        entry->records.begin()->first == FixtureLibraryTypes::Project)
        updateSource(copy, FixtureLibraryTypes::Project, QString());
    else
        addModel(copy, FixtureLibraryTypes::Project, QString());
    m_projectModelKeys.push_back(copy.spec().key);
}

bool FixtureLibrary::remapProjectParameters(FixtureModel& copy, const FixtureModel& projectModel,
                                            int dbId)
{
    // In a project model a parameter is keyed by the id of the project's Function object; the
    // library's copy is keyed by the library's function number of the same name.
    bool complete = true;
    std::vector<FixtureModelElement>& elements = copy.mutableElements();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        FixtureModelElement::ParameterMap remapped;
        for (const auto& entry : projectModel.elements()[i].parameters) {
            const auto function = Archive::ConstObjectPtr<Function>::findCurrent(entry.first, dbId);
            if (!function) {
                _gDebugPrint("Fixture model \"%s\": parameter of missing function %u skipped",
                             projectModel.spec().name.toUtf8().constData(), entry.first);
                complete = false;
                continue;
            }
            int number = m_functions.firstFunctionNamed(function->name());
            if (number < 0)
                number = m_functions.appendUnindexedFunction(
                    Function(function->name(), function->category()));
            remapped.emplace(std::uint32_t(number), entry.second);
        }
        elements[i].parameters = std::move(remapped);
    }
    return complete;
}

void FixtureLibrary::adoptProjectKey(const FixtureModel& projectModel)
{
    const QUuid& uuid = projectModel.spec().uuid;
    if (uuid.isNull())
        return;
    if (const ModelEntry* entry = findEntryByUuid(uuid))
        setEntryKey(entry, projectModel.spec().key);
}

void FixtureLibrary::assignMissingModelIds()
{
    std::vector<const ModelEntry*> waiting;
    for (const auto& entry : m_entries.get<ByUuid>()) {
        const FixtureModelKey& key = entry->key;
        if (!entry->uuid.isNull() && !key.isComplete() && hasPerProjectIds(key.manuId()))
            waiting.push_back(entry.get());
    }
    int withoutId = 0;
    for (const ModelEntry* entry : waiting) {
        const std::uint16_t manufacturer = entry->key.manuId();
        const std::uint32_t id = claimModelId(
            manufacturer == templateManufacturer ? m_templateModelIds : m_customModelIds,
            noModelId);
        if (id == noModelId) {
            // Left with its incomplete key: found by UUID only while this project is open.
            ++withoutId;
            continue;
        }
        const FixtureModelKey key(manufacturer, std::uint16_t(id), 0);
        for (auto& record : mutableEntry(entry)->records)
            if (isUserOwnedSource(record.first))
                record.second.model.spec().key = key;
        setEntryKey(entry, key);
    }
    if (withoutId > 0)
        _gDebugPrint("Fixture library: no free model id for %d fixture types", withoutId);
}

void FixtureLibrary::unloadProjectModels()
{
    for (const FixtureModelKey& key : m_projectModelKeys) {
        const ModelEntry* entry = findEntryByKey(key);
        if (!entry || entry->records.empty() ||
            entry->records.begin()->first != FixtureLibraryTypes::Project)
            continue;
        ModelEntry* held = mutableEntry(entry);
        held->records.erase(held->records.begin());
        if (!held->records.empty())
            continue;
        KeyIndex& index = m_entries.get<ByKey>();
        const auto range = index.equal_range(key);
        for (auto at = range.first; at != range.second; ++at)
            if (at->get() == entry) {
                index.erase(at);
                break;
            }
    }
    m_projectModelKeys.clear();

    std::vector<const ModelEntry*> owned;
    for (const auto& entry : m_entries.get<ByUuid>())
        if (!entry->uuid.isNull() && hasPerProjectIds(entry->key.manuId()))
            owned.push_back(entry.get());
    for (const ModelEntry* entry : owned) {
        for (auto& record : mutableEntry(entry)->records)
            if (isUserOwnedSource(record.first))
                record.second.model.spec().key = unassignedCustomKey();
        setEntryKey(entry, FixtureModelKey(entry->key.manuId(), FixtureModelKey::anyModel,
                                           FixtureModelKey::anyMode));
    }
    m_customModelIds.clear();
    m_templateModelIds.clear();
    rebuildLibraryModel();
}
