#include "helpers/dali_discovery_helper_engine.h"

#include "helpers/abstract_dali_discovery_device_interface.h"
#include "helpers/dali_discovery_assigned_type_model.h"
#include "helpers/dali_discovery_type_mapping_model.h"

#include "appengine/dali_ballast_model.h"
#include "appengine/tovik_app_engine.h"
#include "commands/commit_discovered_fixtures_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"
#include "fixture_library/fixture_library.h"
#include "fixture_library/fixture_library_model_interface.h"
#include "model/fixture_model.h"
#include "model/model_class.h"
#include "model/universe.h"
#include "models/tovik_fixture_library_proxy_model.h"
#include "output/channel_highlight_buffer.h"
#include "output/dali_patch_address.h"
#include "output/discovered_fixtures.h"
#include "output/patch_cache.h"
#include "widgets/theme_icons.h"

#include "archive/const_object_ptr.h"

#include <QAction>
#include <QStandardItemModel>

#include <set>

namespace {

constexpr std::uint64_t bit(uint address)
{
    return std::uint64_t(1) << address;
}

} // namespace

DaliDiscoveryHelperEngine::DaliDiscoveryHelperEngine(
    TovikAppEngine& engine, int universeId,
    std::unique_ptr<AbstractDaliDiscoveryDeviceInterface> device)
    : m_engine(engine), m_universeId(universeId), m_device(std::move(device))
{
    for (FixtureModelKey& key : m_assignedTypes)
        key.clear();
    m_singleBallastType.clear();
    m_discover = new QAction(this);
    m_address = new QAction(this);
    m_address->setVisible(false);
    m_readdressAll = new QAction(this);
    m_highlightAll = new QAction(this);
    m_highlightAll->setCheckable(true);
    connect(m_highlightAll, &QAction::toggled, this,
            &DaliDiscoveryHelperEngine::onHighlightAllToggled);

    QAbstractItemModel* library = nullptr;
    if (FixtureLibraryModelInterface* model = m_engine.fixtureLibrary().libraryModel())
        library = model->itemModel();
    if (!library)
        library = new QStandardItemModel(this);
    m_library = new TovikFixtureLibraryProxyModel(library, {ModelClassDali}, this);
    // The pickers' rule of one distinct parameter would hide ballast types with several
    // parameters (colour or tunable white ballasts); the DALI type list asks only for the kind.
    m_library->setFilterFlag(FixtureLibrarySortFilterModel::RequireSingleDistinctParameter, false);
    m_assigned = new AssignedDaliBallastTypeModel(this, m_library, this);
    m_mapping = new DaliBallastTypeMappingModel(this, this);
    findSingleBallastType();

    if (m_device) {
        connect(m_device.get(), &AbstractDaliDiscoveryDeviceInterface::deviceReadyChanged, this,
                &DaliDiscoveryHelperEngine::onDeviceReadyChanged);
        if (DaliBallastModel* ballasts = m_device->ballastModel())
            connect(ballasts, &DaliBallastModel::ballastsChanged, this,
                    &DaliDiscoveryHelperEngine::onBallastsChanged);
        if (ChannelHighlightBuffer* buffer = m_device->highlightBuffer()) {
            connect(buffer, &ChannelHighlightBuffer::bufferChanged, this,
                    &DaliDiscoveryHelperEngine::followHighlightBuffer);
            connect(buffer, &ChannelHighlightBuffer::bufferCleared, this,
                    &DaliDiscoveryHelperEngine::followHighlightBuffer);
        }
    }
    onDeviceReadyChanged(m_device && m_device->isDeviceReady());
    const DaliBallastModel* ballasts = ballastModel();
    m_address->setVisible(ballasts && ballasts->firstFree() >= 0);
    m_highlightAll->setEnabled(ballasts && ballasts->hasPresent());
    updateStyle();
    retranslate();
}

DaliDiscoveryHelperEngine::~DaliDiscoveryHelperEngine() = default;

NodeWatcher* DaliDiscoveryHelperEngine::nodeWatcher() const
{
    return m_device ? m_device->nodeWatcher() : nullptr;
}

DaliBallastModel* DaliDiscoveryHelperEngine::ballastModel() const
{
    return m_device ? m_device->ballastModel() : nullptr;
}

void DaliDiscoveryHelperEngine::findSingleBallastType()
{
    const FixtureLibrary& library = m_engine.fixtureLibrary();
    std::set<FixtureModelKey> candidates;
    for (const auto& entry : library.entries()) {
        if (!entry || candidates.count(entry->key))
            continue;
        const FixtureModel* model = library.findFixtureModel(entry->key);
        if (model && model->spec().modelClass == ModelClassDali && model->footprint(-1, true) == 1)
            candidates.insert(entry->key);
    }
    if (candidates.size() == 1)
        m_singleBallastType = *candidates.begin();
}

QString DaliDiscoveryHelperEngine::singleBallastTypeName() const
{
    const FixtureModel* model = m_engine.fixtureLibrary().findFixtureModel(m_singleBallastType);
    return model ? model->spec().name : QString();
}

void DaliDiscoveryHelperEngine::assignSingleBallastTypeToAll()
{
    const DaliBallastModel* ballasts = ballastModel();
    for (int address = 0; address < addressCount; ++address) {
        m_assignedTypes[std::size_t(address)].clear();
        if (!ballasts || !ballasts->isClash(address))
            m_assignedTypes[std::size_t(address)] = m_singleBallastType;
    }
    emit assignedTypesChanged();
}

void DaliDiscoveryHelperEngine::updateSelection(std::uint64_t selected, std::uint64_t deselected)
{
    m_selection = (m_selection & ~deselected) | selected;
    emit selectionChanged();
}

int DaliDiscoveryHelperEngine::selectionCheckState(const FixtureModelKey& key) const
{
    if (m_selection == 0)
        return Qt::Unchecked;
    bool some = false;
    bool all = true;
    for (uint address = 0; address < uint(addressCount); ++address) {
        if (!(m_selection & bit(address)))
            continue;
        if (m_assignedTypes[address] == key)
            some = true;
        else
            all = false;
    }
    return all ? Qt::Checked : some ? Qt::PartiallyChecked : Qt::Unchecked;
}

void DaliDiscoveryHelperEngine::assignTypeToSelection(const FixtureModelKey& key)
{
    const DaliBallastModel* ballasts = ballastModel();
    for (uint address = 0; address < uint(addressCount); ++address)
        if ((m_selection & bit(address)) && ballasts && ballasts->isPresent(int(address)))
            m_assignedTypes[address] = key;
    emit assignedTypesChanged();
}

FixtureModelKey DaliDiscoveryHelperEngine::assignedType(uint address) const
{
    if (address >= uint(addressCount)) {
        FixtureModelKey none;
        none.clear();
        return none;
    }
    return m_assignedTypes[address];
}

QString DaliDiscoveryHelperEngine::assignedTypeText(uint address) const
{
    if (address >= uint(addressCount) || !m_assignedTypes[address].isComplete())
        return tr("Unassigned");
    return m_engine.fixtureLibrary()
        .getFixtureModelData(m_assignedTypes[address])
        .displayName(false);
}

bool DaliDiscoveryHelperEngine::hasAssignedTypes() const
{
    for (const FixtureModelKey& key : m_assignedTypes)
        if (key.isComplete())
            return true;
    return false;
}

bool DaliDiscoveryHelperEngine::hasExistingPatch() const
{
    const auto universe = Archive::ConstObjectPtr<Universe>::find(Archive::ObjectId(m_universeId));
    return universe && (!universe->patchRecords().empty() || !universe->zrmPatchRecords().empty());
}

PatchRecordContainer DaliDiscoveryHelperEngine::patchToReplace() const
{
    PatchRecordContainer replaced;
    const PatchCache* cache = PatchCache::instance();
    if (!cache)
        return replaced;
    const DaliBallastModel* ballasts = ballastModel();
    const PatchRecordContainer records = cache->recordsOfUniverse(std::uint32_t(m_universeId));
    const auto range = records.universeRange(std::uint32_t(m_universeId));
    for (auto it = range.first; it != range.second; ++it) {
        const std::uint32_t address = daliShortAddressOfRecord(*it);
        const bool keeps = !discardExistingPatch &&
                           !(address <= 63 && ballasts && ballasts->isPresent(int(address)) &&
                             !ballasts->isClash(int(address)));
        if (!keeps)
            replaced.insert(*it);
    }
    return replaced;
}

bool DaliDiscoveryHelperEngine::commit()
{
    const auto universe = Archive::ConstObjectPtr<Universe>::find(Archive::ObjectId(m_universeId));
    TovikUndoManager* undo = engineUndoManager(m_engine);
    if (!universe || !undo)
        return false;
    DiscoveredFixtures discovered;
    const DaliBallastModel* ballasts = ballastModel();
    for (uint address = 0; address < uint(addressCount); ++address) {
        if (!ballasts || !ballasts->isPresent(int(address)) || ballasts->isClash(int(address)) ||
            !m_assignedTypes[address].isComplete())
            continue;
        DiscoveredFixtures::Entry entry;
        entry.address = address;
        entry.footprint = 1;
        entry.personality = 1;
        entry.modelKey = m_assignedTypes[address];
        discovered.addEntry(entry);
    }
    auto command = std::make_unique<CommitDiscoveredFixturesCommand>(m_engine, universe->address(),
                                                                     discovered, patchToReplace());
    return undo->push(command);
}

void DaliDiscoveryHelperEngine::onDeviceReadyChanged(bool ready)
{
    for (QAction* action : {m_discover, m_address, m_readdressAll})
        action->setEnabled(ready);
}

void DaliDiscoveryHelperEngine::onBallastsChanged()
{
    const DaliBallastModel* ballasts = ballastModel();
    m_address->setVisible(ballasts && ballasts->firstFree() >= 0);
    m_highlightAll->setEnabled(ballasts && ballasts->hasPresent());
    {
        const QSignalBlocker blocker(m_highlightAll);
        m_highlightAll->setChecked(false);
    }
    if (ChannelHighlightBuffer* buffer = m_device ? m_device->highlightBuffer() : nullptr)
        buffer->clear();
    clearAssignedTypes();
}

void DaliDiscoveryHelperEngine::clearAssignedTypes()
{
    for (FixtureModelKey& key : m_assignedTypes)
        key.clear();
    emit assignedTypesChanged();
}

void DaliDiscoveryHelperEngine::onHighlightAllToggled(bool on)
{
    ChannelHighlightBuffer* buffer = m_device ? m_device->highlightBuffer() : nullptr;
    if (!buffer)
        return;
    if (!on) {
        buffer->clear();
        return;
    }
    const DaliBallastModel* ballasts = ballastModel();
    for (int address = 0; address < addressCount; ++address)
        if (ballasts && ballasts->state(address) == DaliBallastModel::Present)
            buffer->setHighlighted(uint(address), true);
}

void DaliDiscoveryHelperEngine::followHighlightBuffer()
{
    const ChannelHighlightBuffer* buffer = m_device ? m_device->highlightBuffer() : nullptr;
    const QSignalBlocker blocker(m_highlightAll);
    m_highlightAll->setChecked(buffer && buffer->any());
}

void DaliDiscoveryHelperEngine::retranslate()
{
    m_discover->setText(tr("Discover"));
    m_address->setText(tr("Address ballasts"));
    m_readdressAll->setText(tr("Readdress all ballasts"));
    m_highlightAll->setText(tr("Highlight all ballasts"));
}

void DaliDiscoveryHelperEngine::updateStyle()
{
    m_mapping->updateIcons();
    m_highlightAll->setIcon(
        createThemeIcon(u"beacon", {{QIcon::Normal, QIcon::Off}, {QIcon::Normal, QIcon::On}}));
}
