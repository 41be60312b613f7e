#include "appengine/usage_records.h"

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
    : Archive::ObjectBase(), numberPools(other.numberPools)
{
}

CompositionUsage* CompositionUsage::clone() const
{
    return new CompositionUsage(*this);
}

ControllerUsage::ControllerUsage(const ControllerUsage& other)
    : Archive::ObjectBase(), userNumbers(other.userNumbers),
      passThroughBusNumbers(other.passThroughBusNumbers)
{
}

ControllerUsage* ControllerUsage::clone() const
{
    return new ControllerUsage(*this);
}

DaliInterfaceUsage::DaliInterfaceUsage(const DaliInterfaceUsage& other)
    : Archive::ObjectBase(), nextDaliInterfaceNumber(other.nextDaliInterfaceNumber),
      references(other.references)
{
}

DaliInterfaceUsage* DaliInterfaceUsage::clone() const
{
    return new DaliInterfaceUsage(*this);
}

FixtureUsage::FixtureUsage(const FixtureUsage& other)
    : Archive::ObjectBase(), userNumbers(other.userNumbers), numberOwners(other.numberOwners)
{
}

FixtureUsage* FixtureUsage::clone() const
{
    return new FixtureUsage(*this);
}

FixtureInstanceUsage::FixtureInstanceUsage(const FixtureInstanceUsage&) : Archive::ObjectBase() {}

FixtureInstanceUsage* FixtureInstanceUsage::clone() const
{
    return new FixtureInstanceUsage(*this);
}

PixtureUsage::PixtureUsage(const PixtureUsage& other)
    : Archive::ObjectBase(), pixtureNumberPools(other.pixtureNumberPools)
{
}

PixtureUsage* PixtureUsage::clone() const
{
    return new PixtureUsage(*this);
}

FixtureModelUsage::FixtureModelUsage(const FixtureModelUsage& other)
    : Archive::ObjectBase(), references(other.references)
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

FunctionUsage::FunctionUsage(const FunctionUsage&) : Archive::ObjectBase() {}

FunctionUsage* FunctionUsage::clone() const
{
    return new FunctionUsage(*this);
}

GroupUsage::GroupUsage(const GroupUsage& other)
    : Archive::ObjectBase(), userNumbers(other.userNumbers), references(other.references)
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
      pageSwitcherNumbers(other.pageSwitcherNumbers)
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
    : Archive::ObjectBase(), references(other.references)
{
}

IoModuleUsage* IoModuleUsage::clone() const
{
    return new IoModuleUsage(*this);
}

KinetPowerSupplyUsage::KinetPowerSupplyUsage(const KinetPowerSupplyUsage& other)
    : Archive::ObjectBase(), userNumbers(other.userNumbers)
{
}

KinetPowerSupplyUsage* KinetPowerSupplyUsage::clone() const
{
    return new KinetPowerSupplyUsage(*this);
}

LayoutUsage::LayoutUsage(const LayoutUsage& other)
    : Archive::ObjectBase(), nextLayoutNumber(other.nextLayoutNumber)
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

ObjectFolderUsage::ObjectFolderUsage(const ObjectFolderUsage&) : Archive::ObjectBase() {}

ObjectFolderUsage* ObjectFolderUsage::clone() const
{
    return new ObjectFolderUsage(*this);
}

PixelMatrixUsage::PixelMatrixUsage(const PixelMatrixUsage& other)
    : Archive::ObjectBase(), nextNumber(other.nextNumber)
{
}

PixelMatrixUsage* PixelMatrixUsage::clone() const
{
    return new PixelMatrixUsage(*this);
}

RemoteDeviceUsage::RemoteDeviceUsage(const RemoteDeviceUsage&) : Archive::ObjectBase() {}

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

TextSlotUsage::TextSlotUsage(const TextSlotUsage&) : Archive::ObjectBase() {}

TextSlotUsage* TextSlotUsage::clone() const
{
    return new TextSlotUsage(*this);
}

TimelineUsage::TimelineUsage(const TimelineUsage& other)
    : Archive::ObjectBase(), userNumbers(other.userNumbers), references(other.references)
{
}

TimelineUsage* TimelineUsage::clone() const
{
    return new TimelineUsage(*this);
}

TriggerUsage::TriggerUsage(const TriggerUsage& other)
    : Archive::ObjectBase(), userNumbers(other.userNumbers), references(other.references)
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

UniverseUsage::UniverseUsage(const UniverseUsage&) : Archive::ObjectBase() {}

UniverseUsage* UniverseUsage::clone() const
{
    return new UniverseUsage(*this);
}

AdjustmentUsage::AdjustmentUsage(const AdjustmentUsage& other)
    : Archive::ObjectBase(), numberPools(other.numberPools)
{
}

AdjustmentUsage* AdjustmentUsage::clone() const
{
    return new AdjustmentUsage(*this);
}

PixtureGroupUsage::PixtureGroupUsage(const PixtureGroupUsage& other)
    : Archive::ObjectBase(), groupNumberPools(other.groupNumberPools)
{
}

PixtureGroupUsage* PixtureGroupUsage::clone() const
{
    return new PixtureGroupUsage(*this);
}

SpaceUsage::SpaceUsage(const SpaceUsage& other)
    : Archive::ObjectBase(), userNumbers(other.userNumbers)
{
}

SpaceUsage* SpaceUsage::clone() const
{
    return new SpaceUsage(*this);
}

TagUsage::TagUsage(const TagUsage& other)
    : Archive::ObjectBase(), tagSetNumbers(other.tagSetNumbers), tagNumbers(other.tagNumbers)
{
}

TagUsage* TagUsage::clone() const
{
    return new TagUsage(*this);
}

SceneUsage::SceneUsage(const SceneUsage& other)
    : Archive::ObjectBase(), userNumbers(other.userNumbers), numberOwners(other.numberOwners)
{
}

SceneUsage* SceneUsage::clone() const
{
    return new SceneUsage(*this);
}

StationUsage::StationUsage(const StationUsage& other)
    : Archive::ObjectBase(), userNumbers(other.userNumbers), numberOwners(other.numberOwners)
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

DmxRecordingUsage::DmxRecordingUsage(const DmxRecordingUsage&) : Archive::ObjectBase() {}

DmxRecordingUsage* DmxRecordingUsage::clone() const
{
    return new DmxRecordingUsage(*this);
}

FixtureSamplerUsage::FixtureSamplerUsage(const FixtureSamplerUsage&) : Archive::ObjectBase() {}

FixtureSamplerUsage* FixtureSamplerUsage::clone() const
{
    return new FixtureSamplerUsage(*this);
}
