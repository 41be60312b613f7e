#include "appengine/usage_tracker.h"

#include <QDebug>

namespace {

// Built before main runs and alive until the program exits.
const std::set<std::uint32_t> sharedEmptyIdSet;
const bitvector sharedEmptyBitvector;

} // namespace

void UsageTracker::ensureUsageRecords(int dbId)
{
    // Fixed record ids, in this order; 27, 33 and 34 belong to other singletons, 37 stays empty.
    ensureUsageRecord<AdjustmentUsage>(usageRecordArrayId, AdjustmentUsage::recordId, dbId);
    ensureUsageRecord<CompositionUsage>(usageRecordArrayId, CompositionUsage::recordId, dbId);
    ensureUsageRecord<ControllerUsage>(usageRecordArrayId, ControllerUsage::recordId, dbId);
    ensureUsageRecord<DaliInterfaceUsage>(usageRecordArrayId, DaliInterfaceUsage::recordId, dbId);
    ensureUsageRecord<DmxRecordingUsage>(usageRecordArrayId, DmxRecordingUsage::recordId, dbId);
    ensureUsageRecord<FixtureUsage>(usageRecordArrayId, FixtureUsage::recordId, dbId);
    ensureUsageRecord<FixtureInstanceUsage>(usageRecordArrayId, FixtureInstanceUsage::recordId,
                                            dbId);
    ensureUsageRecord<PixtureUsage>(usageRecordArrayId, PixtureUsage::recordId, dbId);
    ensureUsageRecord<FixtureModelUsage>(usageRecordArrayId, FixtureModelUsage::recordId, dbId);
    ensureUsageRecord<FixtureSamplerUsage>(usageRecordArrayId, FixtureSamplerUsage::recordId, dbId);
    ensureUsageRecord<FontUsage>(usageRecordArrayId, FontUsage::recordId, dbId);
    ensureUsageRecord<FunctionUsage>(usageRecordArrayId, FunctionUsage::recordId, dbId);
    ensureUsageRecord<GroupUsage>(usageRecordArrayId, GroupUsage::recordId, dbId);
    ensureUsageRecord<GuiFeatureUsage>(usageRecordArrayId, GuiFeatureUsage::recordId, dbId);
    ensureUsageRecord<InterfaceControlUsage>(usageRecordArrayId, InterfaceControlUsage::recordId,
                                             dbId);
    ensureUsageRecord<KinetPowerSupplyUsage>(usageRecordArrayId, KinetPowerSupplyUsage::recordId,
                                             dbId);
    ensureUsageRecord<IoMInstanceUsage>(usageRecordArrayId, IoMInstanceUsage::recordId, dbId);
    ensureUsageRecord<IoModuleUsage>(usageRecordArrayId, IoModuleUsage::recordId, dbId);
    ensureUsageRecord<LayoutUsage>(usageRecordArrayId, LayoutUsage::recordId, dbId);
    ensureUsageRecord<MediaClipUsage>(usageRecordArrayId, MediaClipUsage::recordId, dbId);
    ensureUsageRecord<ObjectFolderUsage>(usageRecordArrayId, ObjectFolderUsage::recordId, dbId);
    ensureUsageRecord<PixelMatrixUsage>(usageRecordArrayId, PixelMatrixUsage::recordId, dbId);
    ensureUsageRecord<PixtureGroupUsage>(usageRecordArrayId, PixtureGroupUsage::recordId, dbId);
    ensureUsageRecord<PlaybackGroupUsage>(usageRecordArrayId, PlaybackGroupUsage::recordId, dbId);
    ensureUsageRecord<RemoteDeviceUsage>(usageRecordArrayId, RemoteDeviceUsage::recordId, dbId);
    ensureUsageRecord<SceneUsage>(usageRecordArrayId, SceneUsage::recordId, dbId);
    ensureUsageRecord<SpaceUsage>(usageRecordArrayId, SpaceUsage::recordId, dbId);
    ensureUsageRecord<StaticSceneUsage>(usageRecordArrayId, StaticSceneUsage::recordId, dbId);
    ensureUsageRecord<StationUsage>(usageRecordArrayId, StationUsage::recordId, dbId);
    ensureUsageRecord<TagUsage>(usageRecordArrayId, TagUsage::recordId, dbId);
    ensureUsageRecord<TextSlotUsage>(usageRecordArrayId, TextSlotUsage::recordId, dbId);
    ensureUsageRecord<TimelineUsage>(usageRecordArrayId, TimelineUsage::recordId, dbId);
    ensureUsageRecord<TriggerUsage>(usageRecordArrayId, TriggerUsage::recordId, dbId);
    ensureUsageRecord<TriggerScriptUsage>(usageRecordArrayId, TriggerScriptUsage::recordId, dbId);
    ensureUsageRecord<UniverseUsage>(usageRecordArrayId, UniverseUsage::recordId, dbId);
}

const std::set<std::uint32_t>& UsageTracker::emptyIdSet()
{
    return sharedEmptyIdSet;
}

const bitvector& UsageTracker::emptyBitvector()
{
    return sharedEmptyBitvector;
}

void UsageTracker::reportMissingRecord(Archive::ObjectId recordId)
{
    qDebug("UsageTracker: no usage record %u (the project is not activated)", recordId);
}
