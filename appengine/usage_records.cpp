#include "appengine/usage_records.h"

#include "appengine/usage_tracker.h"
#include "model/fixture_model.h"

#include <iterator>

void addReferenceEntry(ReferenceMap& references, const ReferenceKey& key, std::uint32_t userId)
{
    references[key].insert(userId);
}

void removeReferenceEntry(ReferenceMap& references, const ReferenceKey& key, std::uint32_t userId)
{
    const auto found = references.find(key);
    if (found == references.end())
        return;
    found->second.erase(userId);
    if (found->second.empty())
        references.erase(found);
}

bool hasReferenceTo(const ReferenceMap& references, std::uint32_t referencedId)
{
    const auto found = references.lower_bound(ReferenceKey{referencedId, 0});
    return found != references.end() && found->first.referencedId == referencedId;
}

bool IdBimap::insert(std::uint32_t id, std::uint32_t second)
{
    if (m_entries.get<BySecond>().count(second) != 0)
        return false;
    return m_entries.insert(Entry{id, second}).second;
}

bool IdBimap::eraseId(std::uint32_t id)
{
    return m_entries.get<ById>().erase(id) != 0;
}

bool IdBimap::eraseSecond(std::uint32_t second)
{
    return m_entries.get<BySecond>().erase(second) != 0;
}

std::uint32_t IdBimap::secondOf(std::uint32_t id) const
{
    const auto& byId = m_entries.get<ById>();
    const auto found = byId.find(id);
    return found == byId.end() ? Archive::INVALID_OBJECT : found->second;
}

std::uint32_t IdBimap::idOf(std::uint32_t second) const
{
    const auto& bySecond = m_entries.get<BySecond>();
    const auto found = bySecond.find(second);
    return found == bySecond.end() ? Archive::INVALID_OBJECT : found->id;
}

std::uint32_t IdBimap::nextId(std::uint32_t id) const
{
    const auto& bySecond = m_entries.get<BySecond>();
    if (bySecond.empty())
        return Archive::INVALID_OBJECT;
    if (id == Archive::INVALID_OBJECT)
        return bySecond.begin()->id;
    const auto& byId = m_entries.get<ById>();
    const auto found = byId.find(id);
    if (found == byId.end())
        return Archive::INVALID_OBJECT;
    auto next = m_entries.project<BySecond>(found);
    ++next;
    return next == bySecond.end() ? bySecond.begin()->id : next->id;
}

std::uint32_t IdBimap::previousId(std::uint32_t id) const
{
    const auto& bySecond = m_entries.get<BySecond>();
    if (bySecond.empty())
        return Archive::INVALID_OBJECT;
    if (id == Archive::INVALID_OBJECT)
        return bySecond.rbegin()->id;
    const auto& byId = m_entries.get<ById>();
    const auto found = byId.find(id);
    if (found == byId.end())
        return Archive::INVALID_OBJECT;
    auto at = m_entries.project<BySecond>(found);
    return at == bySecond.begin() ? bySecond.rbegin()->id : std::prev(at)->id;
}

CompositionUsage::CompositionUsage(const CompositionUsage& other)
    : Archive::ObjectBase(), numberPools(other.numberPools),
      childrenByParent(other.childrenByParent)
{
}

CompositionUsage* CompositionUsage::clone() const
{
    return new CompositionUsage(*this);
}

ControllerUsage::ControllerUsage(const ControllerUsage& other)
    : Archive::ObjectBase(), userNumbers(other.userNumbers),
      passThroughBusNumbers(other.passThroughBusNumbers),
      controllerNumbers(other.controllerNumbers),
      controllerSerialNumbers(other.controllerSerialNumbers),
      patchUsageCache(other.patchUsageCache),
      touchInterfaceControllers(other.touchInterfaceControllers),
      videoLayoutControllers(other.videoLayoutControllers), dmxProxyTargets(other.dmxProxyTargets),
      dmxProxyPairs(other.dmxProxyPairs)
{
}

ControllerUsage* ControllerUsage::clone() const
{
    return new ControllerUsage(*this);
}

DaliInterfaceUsage::DaliInterfaceUsage(const DaliInterfaceUsage& other)
    : Archive::ObjectBase(), nextDaliInterfaceNumber(other.nextDaliInterfaceNumber),
      references(other.references), daliInterfaceOwners(other.daliInterfaceOwners),
      controllerDaliInterfaceCounts(other.controllerDaliInterfaceCounts)
{
}

DaliInterfaceUsage* DaliInterfaceUsage::clone() const
{
    return new DaliInterfaceUsage(*this);
}

FixtureUsage::FixtureUsage(const FixtureUsage& other)
    : Archive::ObjectBase(), userNumbers(other.userNumbers), numberOwners(other.numberOwners),
      rdmUidOwners(other.rdmUidOwners)
{
}

FixtureUsage* FixtureUsage::clone() const
{
    return new FixtureUsage(*this);
}

FixtureInstanceUsage::FixtureInstanceUsage(const FixtureInstanceUsage& other)
    : Archive::ObjectBase(), instanceNumberMap(other.instanceNumberMap),
      instancesByFixture(other.instancesByFixture), instancesByLayout(other.instancesByLayout)
{
}

FixtureInstanceUsage* FixtureInstanceUsage::clone() const
{
    return new FixtureInstanceUsage(*this);
}

PixtureUsage::PixtureUsage(const PixtureUsage& other)
    : Archive::ObjectBase(), pixtureNumberPools(other.pixtureNumberPools),
      pixtureNumberMaps(other.pixtureNumberMaps)
{
}

PixtureUsage* PixtureUsage::clone() const
{
    return new PixtureUsage(*this);
}

FixtureModelUsage::FixtureModelUsage(const FixtureModelUsage& other)
    : Archive::ObjectBase(), references(other.references), models(other.models),
      hueTableNameCache(other.hueTableNameCache)
{
}

FixtureModelUsage* FixtureModelUsage::clone() const
{
    return new FixtureModelUsage(*this);
}

FontUsage::FontUsage(const FontUsage& other)
    : Archive::ObjectBase(), nextFontNumber(other.nextFontNumber)
{
}

FontUsage* FontUsage::clone() const
{
    return new FontUsage(*this);
}

FunctionUsage::FunctionUsage(const FunctionUsage& other)
    : Archive::ObjectBase(), freeFunctionIds(other.freeFunctionIds), functionMap(other.functionMap)
{
}

FunctionUsage* FunctionUsage::clone() const
{
    return new FunctionUsage(*this);
}

GroupUsage::GroupUsage(const GroupUsage& other)
    : Archive::ObjectBase(), userNumbers(other.userNumbers), modelGroups(other.modelGroups),
      modelGroupCounts(other.modelGroupCounts), groupSets(other.groupSets),
      references(other.references)
{
}

GroupUsage* GroupUsage::clone() const
{
    return new GroupUsage(*this);
}

GuiFeatureUsage::GuiFeatureUsage(const GuiFeatureUsage& other)
    : Archive::ObjectBase(), availableCounts(other.availableCounts), usedCounts(other.usedCounts)
{
}

GuiFeatureUsage* GuiFeatureUsage::clone() const
{
    return new GuiFeatureUsage(*this);
}

InterfaceControlUsage::InterfaceControlUsage(const InterfaceControlUsage& other)
    : Archive::ObjectBase(),
      nextInterfaceConfigurationNumber(other.nextInterfaceConfigurationNumber),
      nextInterfaceFontNumber(other.nextInterfaceFontNumber), pageNumbers(other.pageNumbers),
      pageSwitcherNumbers(other.pageSwitcherNumbers), linkedPages(other.linkedPages),
      slotObjectConfigurations(other.slotObjectConfigurations), namedControls(other.namedControls),
      controlAssignments(other.controlAssignments), spareAssignments(other.spareAssignments)
{
}

InterfaceControlUsage* InterfaceControlUsage::clone() const
{
    return new InterfaceControlUsage(*this);
}

IoMInstanceUsage::IoMInstanceUsage(const IoMInstanceUsage& other)
    : Archive::ObjectBase(), instanceNumbers(other.instanceNumbers), references(other.references)
{
}

IoMInstanceUsage* IoMInstanceUsage::clone() const
{
    return new IoMInstanceUsage(*this);
}

IoModuleUsage::IoModuleUsage(const IoModuleUsage& other)
    : Archive::ObjectBase(), references(other.references), ioModulesByUuid(other.ioModulesByUuid)
{
}

IoModuleUsage* IoModuleUsage::clone() const
{
    return new IoModuleUsage(*this);
}

KinetPowerSupplyUsage::KinetPowerSupplyUsage(const KinetPowerSupplyUsage& other)
    : Archive::ObjectBase(), userNumbers(other.userNumbers),
      suppliesByNumber(other.suppliesByNumber), suppliesByAddress(other.suppliesByAddress),
      kinetUniverses(other.kinetUniverses)
{
}

KinetPowerSupplyUsage* KinetPowerSupplyUsage::clone() const
{
    return new KinetPowerSupplyUsage(*this);
}

LayoutUsage::LayoutUsage(const LayoutUsage& other)
    : Archive::ObjectBase(), nextLayoutNumber(other.nextLayoutNumber),
      backgroundElementOwners(other.backgroundElementOwners)
{
}

LayoutUsage* LayoutUsage::clone() const
{
    return new LayoutUsage(*this);
}

MediaClipUsage::MediaClipUsage(const MediaClipUsage& other)
    : Archive::ObjectBase(), nextNumber(other.nextNumber)
{
}

MediaClipUsage* MediaClipUsage::clone() const
{
    return new MediaClipUsage(*this);
}

ObjectFolderUsage::ObjectFolderUsage(const ObjectFolderUsage& other)
    : Archive::ObjectBase(), customPresetFolders(other.customPresetFolders),
      dmxRecordingFolders(other.dmxRecordingFolders), mediaClipFolders(other.mediaClipFolders),
      otherFolders(other.otherFolders), staticSceneFolders(other.staticSceneFolders)
{
}

ObjectFolderUsage* ObjectFolderUsage::clone() const
{
    return new ObjectFolderUsage(*this);
}

PixelMatrixUsage::PixelMatrixUsage(const PixelMatrixUsage& other)
    : Archive::ObjectBase(), nextNumber(other.nextNumber), useCounts(other.useCounts)
{
}

PixelMatrixUsage* PixelMatrixUsage::clone() const
{
    return new PixelMatrixUsage(*this);
}

RemoteDeviceUsage::RemoteDeviceUsage(const RemoteDeviceUsage& other)
    : Archive::ObjectBase(), controllerRemoteDevices(other.controllerRemoteDevices),
      stationRemoteDevices(other.stationRemoteDevices),
      remoteDeviceAddresses(other.remoteDeviceAddresses),
      remoteDeviceSerialNumbers(other.remoteDeviceSerialNumbers),
      remoteDeviceAddressUsers(other.remoteDeviceAddressUsers),
      interfaceRemoteDevices(other.interfaceRemoteDevices)
{
}

RemoteDeviceUsage* RemoteDeviceUsage::clone() const
{
    return new RemoteDeviceUsage(*this);
}

StaticSceneUsage::StaticSceneUsage(const StaticSceneUsage& other)
    : Archive::ObjectBase(), userNumbers(other.userNumbers), references(other.references)
{
}

StaticSceneUsage* StaticSceneUsage::clone() const
{
    return new StaticSceneUsage(*this);
}

TextSlotUsage::TextSlotUsage(const TextSlotUsage& other)
    : Archive::ObjectBase(), textSlotUseCounts(other.textSlotUseCounts)
{
}

TextSlotUsage* TextSlotUsage::clone() const
{
    return new TextSlotUsage(*this);
}

TimelineUsage::TimelineUsage(const TimelineUsage& other)
    : Archive::ObjectBase(), userNumbers(other.userNumbers), targetElements(other.targetElements),
      linkUsers(other.linkUsers), customPresetElements(other.customPresetElements),
      daliSceneElements(other.daliSceneElements), dmxRecordingElements(other.dmxRecordingElements),
      textFontElements(other.textFontElements), mediaClipElements(other.mediaClipElements),
      staticSceneElements(other.staticSceneElements),
      mediaClipTimelineFlags(other.mediaClipTimelineFlags), groupUseCounts(other.groupUseCounts),
      references(other.references), sceneOfTimeline(other.sceneOfTimeline),
      timelinesByClass(other.timelinesByClass)
{
}

TimelineUsage* TimelineUsage::clone() const
{
    return new TimelineUsage(*this);
}

TriggerUsage::TriggerUsage(const TriggerUsage& other)
    : Archive::ObjectBase(), userNumbers(other.userNumbers), references(other.references),
      triggersByController(other.triggersByController),
      triggersBySecondController(other.triggersBySecondController),
      actionsByController(other.actionsByController), spareTriggerSets(other.spareTriggerSets)
{
}

TriggerUsage* TriggerUsage::clone() const
{
    return new TriggerUsage(*this);
}

TriggerScriptUsage::TriggerScriptUsage(const TriggerScriptUsage& other)
    : Archive::ObjectBase(), nextNumber(other.nextNumber), references(other.references)
{
}

TriggerScriptUsage* TriggerScriptUsage::clone() const
{
    return new TriggerScriptUsage(*this);
}

UniverseUsage::UniverseUsage(const UniverseUsage& other)
    : Archive::ObjectBase(), controllerUniverses(other.controllerUniverses),
      universesByAddress(other.universesByAddress), universesByKey(other.universesByKey),
      usedUniverseNumbers(other.usedUniverseNumbers), muvDmxUniverses(other.muvDmxUniverses),
      daliUniverses(other.daliUniverses), fqwDmxUniverses(other.fqwDmxUniverses),
      fqwSdiUniverses(other.fqwSdiUniverses), dviUniverses(other.dviUniverses)
{
}

UniverseUsage* UniverseUsage::clone() const
{
    return new UniverseUsage(*this);
}

AdjustmentUsage::AdjustmentUsage(const AdjustmentUsage& other)
    : Archive::ObjectBase(), numberPools(other.numberPools),
      childrenByParent(other.childrenByParent)
{
}

AdjustmentUsage* AdjustmentUsage::clone() const
{
    return new AdjustmentUsage(*this);
}

PixtureGroupUsage::PixtureGroupUsage(const PixtureGroupUsage& other)
    : Archive::ObjectBase(), groupNumberPools(other.groupNumberPools),
      groupsByContainer(other.groupsByContainer), groupsByPixture(other.groupsByPixture)
{
}

PixtureGroupUsage* PixtureGroupUsage::clone() const
{
    return new PixtureGroupUsage(*this);
}

SpaceUsage::SpaceUsage(const SpaceUsage& other)
    : Archive::ObjectBase(), userNumbers(other.userNumbers), layoutBySpace(other.layoutBySpace),
      members(other.members), fixtureSpaces(other.fixtureSpaces)
{
}

SpaceUsage* SpaceUsage::clone() const
{
    return new SpaceUsage(*this);
}

TagUsage::TagUsage(const TagUsage& other)
    : Archive::ObjectBase(), tagSetNumbers(other.tagSetNumbers), tagNumbers(other.tagNumbers),
      tagSetTypeCounts(other.tagSetTypeCounts), tagSetOfTag(other.tagSetOfTag),
      taggedObjects(other.taggedObjects), stationsWithSkinTag(other.stationsWithSkinTag),
      dayOfWeekTags(other.dayOfWeekTags), eventsForTagLookup(other.eventsForTagLookup)
{
}

TagUsage* TagUsage::clone() const
{
    return new TagUsage(*this);
}

SceneUsage::SceneUsage(const SceneUsage& other)
    : Archive::ObjectBase(), userNumbers(other.userNumbers), numberOwners(other.numberOwners),
      eventsForScene(other.eventsForScene)
{
}

SceneUsage* SceneUsage::clone() const
{
    return new SceneUsage(*this);
}

StationUsage::StationUsage(const StationUsage& other)
    : Archive::ObjectBase(), userNumbers(other.userNumbers), numberOwners(other.numberOwners),
      touchStationCount(other.touchStationCount)
{
}

StationUsage* StationUsage::clone() const
{
    return new StationUsage(*this);
}

PlaybackGroupUsage::PlaybackGroupUsage(const PlaybackGroupUsage& other)
    : Archive::ObjectBase(), userNumbers(other.userNumbers), references(other.references)
{
}

PlaybackGroupUsage* PlaybackGroupUsage::clone() const
{
    return new PlaybackGroupUsage(*this);
}

DmxRecordingUsage::DmxRecordingUsage(const DmxRecordingUsage& other)
    : Archive::ObjectBase(), dmxRecordingsByUuid(other.dmxRecordingsByUuid)
{
}

DmxRecordingUsage* DmxRecordingUsage::clone() const
{
    return new DmxRecordingUsage(*this);
}

FixtureSamplerUsage::FixtureSamplerUsage(const FixtureSamplerUsage& other)
    : Archive::ObjectBase(), samplerOwners(other.samplerOwners)
{
}

FixtureSamplerUsage* FixtureSamplerUsage::clone() const
{
    return new FixtureSamplerUsage(*this);
}

namespace {

// The address fields a kind compares: {owner, port}, {owner, 0} or {low 16 bits, 0}.
std::pair<std::uint32_t, std::uint32_t> comparedAddressFields(const UniverseAddress& address)
{
    switch (static_cast<std::uint16_t>(address.type())) {
    case 8:
    case 128:
    case 256:
        return {address.value(), address.portNumber()};
    case 64:
    case 512:
        return {address.value(), 0};
    default:
        return {address.value() & 0xFFFFu, 0};
    }
}

void mergeHueTableNames(std::list<FixtureModelUsage::HueTableName>& cache,
                        const FixtureModelUsage::ModelEntry& entry)
{
    for (const auto& named : entry.hueTableFunctions) {
        const QString& name = named.first;
        const std::int32_t rank = FixtureModelUsage::hueTableNameRank(name);
        bool present = false;
        auto insertAt = cache.end();
        for (auto at = cache.begin(); at != cache.end(); ++at) {
            if (at->name.compare(name, Qt::CaseInsensitive) == 0) {
                present = true;
                break;
            }
            if (insertAt == cache.end() && at->rank > rank)
                insertAt = at;
        }
        if (!present)
            cache.insert(insertAt, FixtureModelUsage::HueTableName{name, rank});
    }
}

} // namespace

bool UniverseAddressOrder::operator()(const UniverseAddress& a, const UniverseAddress& b) const
{
    const auto codeA = static_cast<std::uint16_t>(a.type());
    const auto codeB = static_cast<std::uint16_t>(b.type());
    if (codeA != codeB)
        return codeA < codeB;
    return comparedAddressFields(a) < comparedAddressFields(b);
}

bool ControllerAddressOrder::operator()(const ControllerAddress& a,
                                        const ControllerAddress& b) const
{
    if (a.first != b.first)
        return a.first < b.first;
    return UniverseAddressOrder()(a.second, b.second);
}

std::int32_t FixtureModelUsage::hueTableNameRank(const QString& name)
{
    static const char* const ranked[] = {"red", "green", "blue", "amber", "white"};
    for (std::int32_t rank = 0; rank < 5; ++rank) {
        if (name.compare(QLatin1String(ranked[rank]), Qt::CaseInsensitive) == 0)
            return rank;
    }
    return 5;
}

void FixtureModelUsage::addModel(const FixtureModel& model)
{
    ModelEntry entry;
    entry.key = model.spec().key;
    entry.uuid = model.spec().uuid;
    entry.modelId = model.id;
    for (const FixtureModelElement& element : model.elements()) {
        for (const auto& parameter : element.parameters) {
            if (model.hasHueTable(parameter.first))
                entry.hueTableFunctions[model.hueTableName(parameter.first)] = parameter.first;
        }
    }
    entry.hasHueTables = !model.hueTables().empty();
    if (!models.insert(entry).second)
        return;
    if (hueTableNameCache)
        mergeHueTableNames(*hueTableNameCache, entry);
    if (entry.hasHueTables)
        UsageTracker::addGuiFeatureUsage(38);
}

void FixtureModelUsage::removeModel(const FixtureModelKey& key)
{
    auto& byKey = models.get<ByKey>();
    const auto found = byKey.find(key);
    if (found == byKey.end())
        return;
    if (found->hasHueTables)
        UsageTracker::removeGuiFeatureUsage(38);
    byKey.erase(found);
    hueTableNameCache.reset();
}

std::uint32_t FixtureModelUsage::findModelId(const FixtureModelKey& key) const
{
    const auto& byKey = models.get<ByKey>();
    const auto found = byKey.find(key);
    return found == byKey.end() ? Archive::INVALID_OBJECT : found->modelId;
}

std::uint32_t FixtureModelUsage::findModelId(const FixtureModelKey& key, const QUuid& uuid) const
{
    const std::uint32_t byKey = findModelId(key);
    if (byKey != Archive::INVALID_OBJECT || uuid.isNull())
        return byKey;
    const auto& byUuid = models.get<ByUuid>();
    const auto found = byUuid.find(uuid);
    return found == byUuid.end() ? Archive::INVALID_OBJECT : found->modelId;
}

std::uint32_t FixtureModelUsage::findHueTableFunction(std::uint32_t modelId,
                                                      const QString& name) const
{
    const auto& functions = hueTableFunctions(modelId);
    const auto found = functions.find(name);
    return found == functions.end() ? Archive::INVALID_OBJECT : found->second;
}

const std::map<QString, std::uint32_t>&
FixtureModelUsage::hueTableFunctions(std::uint32_t modelId) const
{
    static const std::map<QString, std::uint32_t> none;
    const auto& byId = models.get<ByModelId>();
    const auto found = byId.find(modelId);
    return found == byId.end() ? none : found->hueTableFunctions;
}

const std::list<FixtureModelUsage::HueTableName>& FixtureModelUsage::hueTableNames()
{
    if (!hueTableNameCache) {
        hueTableNameCache.emplace();
        for (const ModelEntry& entry : models.get<ByModelId>())
            mergeHueTableNames(*hueTableNameCache, entry);
    }
    return *hueTableNameCache;
}
