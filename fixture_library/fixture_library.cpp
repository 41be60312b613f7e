// The store: its construction, lookups and the rules by which copies are stored.
#include "fixture_library/fixture_library.h"

#include <QDir>

namespace {

FixtureLibrary::LibraryModelFactory& installedLibraryModelFactory()
{
    static FixtureLibrary::LibraryModelFactory factory;
    return factory;
}

} // namespace

FixtureLibraryModelInterface::~FixtureLibraryModelInterface() = default;

void FixtureLibrary::setLibraryModelFactory(LibraryModelFactory factory)
{
    installedLibraryModelFactory() = std::move(factory);
}

FixtureLibrary::FixtureLibrary(const QString& systemFolder, const QString& userFolder,
                               const QString& downloadsFolder)
    : m_systemFixturesPath(systemFolder + QLatin1String("/fixtures")),
      m_userFixturesPath(userFolder + QLatin1String("/Fixtures")),
      m_downloadedFixturesPath(downloadsFolder + QLatin1String("/fixtures")),
      m_aliasesPath(userFolder + QLatin1String("/Aliases"))
{
    QDir user(userFolder);
    for (const QString& sub : {QStringLiteral("Fixtures"), QStringLiteral("Gobos")})
        if (!userFolder.isEmpty() && !user.exists(sub))
            user.mkpath(sub);
    if (const LibraryModelFactory& factory = installedLibraryModelFactory())
        m_libraryModel = factory(*this);
}

FixtureLibrary::~FixtureLibrary()
{
    m_libraryModel.reset();
}

void FixtureLibrary::rebuildLibraryModel()
{
    if (m_libraryModel)
        m_libraryModel->rebuild();
}

// Lookups.

const FixtureLibrary::ModelEntry* FixtureLibrary::findEntryByKey(const FixtureModelKey& key) const
{
    const KeyIndex& index = m_entries.get<ByKey>();
    const auto found = index.lower_bound(key);
    return found != index.end() && (*found)->key == key ? found->get() : nullptr;
}

const FixtureLibrary::ModelEntry* FixtureLibrary::findEntryByUuid(const QUuid& uuid) const
{
    const UuidIndex& index = m_entries.get<ByUuid>();
    const auto found = index.lower_bound(uuid);
    return found != index.end() && (*found)->uuid == uuid ? found->get() : nullptr;
}

const FixtureModel* FixtureLibrary::firstModel(const ModelEntry* entry)
{
    if (!entry || entry->records.empty())
        return nullptr;
    return &entry->records.begin()->second.model;
}

const FixtureModel* FixtureLibrary::findFixtureModel(const FixtureModelKey& key) const
{
    return firstModel(findEntryByKey(key));
}

const FixtureModel* FixtureLibrary::findFixtureModel(const GlobalFixtureModelKey& key) const
{
    if (const QUuid* uuid = std::get_if<QUuid>(&key))
        return findFixtureModelByUuid(*uuid);
    return findFixtureModel(std::get<FixtureModelKey>(key));
}

const FixtureModel* FixtureLibrary::findFixtureModelByUuid(const QUuid& uuid) const
{
    return firstModel(findEntryByUuid(uuid));
}

std::uint32_t FixtureLibrary::lowestEntryKey(const FixtureModelKey& key) const
{
    if (const ModelEntry* entry = findEntryByKey(key))
        for (const auto& record : entry->records)
            if (std::uint32_t(record.first) != 0)
                return std::uint32_t(record.first);
    return 0xFFFFFFFFu;
}

bool FixtureLibrary::hasFixtureModel(const FixtureModelKey& key) const
{
    return findEntryByKey(key) != nullptr;
}

FixtureModelSpec FixtureLibrary::getFixtureModelData(const FixtureModelKey& key) const
{
    const FixtureModel* model = findFixtureModel(key);
    return model ? model->spec() : FixtureModelSpec();
}

FixtureModelSpec FixtureLibrary::getFixtureModelDataForRdm(const RdmKey& key) const
{
    const auto found = m_rdmIndex.find(key);
    if (found == m_rdmIndex.end())
        return FixtureModelSpec();
    const FixtureModel* model = findFixtureModel(found->second);
    return model ? model->spec() : FixtureModelSpec();
}

const FixtureLibrary::Manufacturer* FixtureLibrary::findManufacturer(std::uint16_t id) const
{
    const auto& index = m_manufacturers.get<ById>();
    const auto found = index.find(id);
    return found != index.end() ? &*found : nullptr;
}

QString FixtureLibrary::manufacturerName(std::uint16_t id) const
{
    if (const Manufacturer* manufacturer = findManufacturer(id))
        return manufacturer->name;
    return QStringLiteral("Unknown manufacturer (Id %1)").arg(id);
}

QString FixtureLibrary::manufacturerNameForRdm(const RdmKey& key) const
{
    const auto found = m_rdmIndex.find(key);
    if (found != m_rdmIndex.end())
        if (const FixtureModel* model = findFixtureModel(found->second))
            return manufacturerName(model->spec().key.manuId());
    const auto& index = m_manufacturers.get<ByEstaId>();
    const auto byEsta = index.lower_bound(key.estaId);
    return byEsta != index.end() && byEsta->estaId == key.estaId ? byEsta->name : QString();
}

int FixtureLibrary::functionIndex(const QString& name) const
{
    return m_functions.functionIdForName(name);
}

int FixtureLibrary::librarySource(const FixtureModelKey& key) const
{
    const ModelEntry* entry = findEntryByKey(key);
    if (!entry || entry->records.empty())
        return -1;
    return entry->records.begin()->first;
}

int FixtureLibrary::installedSource(const FixtureModelKey& key) const
{
    const ModelEntry* entry = findEntryByKey(key);
    if (!entry)
        return -1;
    for (const auto& record : entry->records)
        if (record.first != FixtureLibraryTypes::Project)
            return record.first;
    return -1;
}

QString FixtureLibrary::fixtureFilePath(const FixtureModelKey& key) const
{
    const ModelEntry* entry = findEntryByKey(key);
    if (!entry)
        return QString();
    for (const auto& record : entry->records)
        if (record.first >= FixtureLibraryTypes::Template &&
            record.first <= FixtureLibraryTypes::Installed)
            return record.second.filePath;
    return QString();
}

// Storing copies.

const FixtureLibrary::ModelEntry* FixtureLibrary::findEntry(const FixtureModel& model) const
{
    const FixtureModelSpec& spec = model.spec();
    return spec.uuid.isNull() ? findEntryByKey(spec.key) : findEntryByUuid(spec.uuid);
}

FixtureLibrary::ModelEntry* FixtureLibrary::mutableEntry(const ModelEntry* entry)
{
    // The entries are owned through non-const pointers; only the keyed fields need the index.
    return const_cast<ModelEntry*>(entry);
}

void FixtureLibrary::setEntryKey(const ModelEntry* entry, const FixtureModelKey& key)
{
    KeyIndex& index = m_entries.get<ByKey>();
    auto position = index.end();
    const auto range = index.equal_range(entry->key);
    for (auto at = range.first; at != range.second; ++at)
        if (at->get() == entry)
            position = at;
    if (position == index.end())
        return;
    index.modify(position, [&key](std::unique_ptr<ModelEntry>& held) { held->key = key; });
}

void FixtureLibrary::registerRdmKeys(const FixtureModel& model)
{
    const GlobalFixtureModelKey reference = GlobalFixtureModelKeys::forModel(model.spec());
    for (const RdmKey& rdm : model.spec().rdmKeys)
        m_rdmIndex.emplace(rdm, reference);
}

void FixtureLibrary::addModel(const FixtureModel& model, LibrarySource source,
                              const QString& filePath)
{
    if (const ModelEntry* entry = findEntry(model)) {
        SourceRecord& record = mutableEntry(entry)->records[source];
        record.model = model;
        record.filePath = filePath;
    } else {
        auto added = std::make_unique<ModelEntry>();
        added->key = model.spec().key;
        added->uuid = model.spec().uuid;
        added->records.emplace(source, SourceRecord{model, filePath});
        m_entries.insert(std::move(added));
    }
    registerRdmKeys(model);
}

bool FixtureLibrary::updateSource(const FixtureModel& model, LibrarySource source,
                                  const QString& filePath)
{
    if (model.elements().empty())
        return false;
    const ModelEntry* entry = findEntry(model);
    if (!entry)
        return false;
    const auto found = mutableEntry(entry)->records.find(source);
    if (found == entry->records.end())
        return false;
    FixtureModel& held = found->second.model;
    if (model.spec().uuid.isNull()) {
        held = model;
    } else {
        // A copy re-read from its file keeps the model id assigned to it.
        const FixtureModelKey kept = held.spec().key;
        held = model;
        held.spec().key = kept;
    }
    found->second.filePath = filePath;
    return true;
}

// Tables.

void FixtureLibrary::mergeManufacturer(const Manufacturer& manufacturer)
{
    auto& index = m_manufacturers.get<ById>();
    const auto found = index.find(manufacturer.id);
    if (found == index.end()) {
        index.insert(manufacturer);
        return;
    }
    if (*found == manufacturer)
        return;
    index.replace(found, manufacturer);
}

void FixtureLibrary::mergeFunction(const Function& function)
{
    m_functions.addFunction(function);
}
