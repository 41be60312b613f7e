#include "commands/set_touch_station_tagged_skin_map_command.h"

#include "appengine/usage_tracker.h"

#include "zelkor_widgets/undo_command_id.h"

#include "archive/object_access.h"

#include <QCoreApplication>

#include <set>

namespace {

std::set<std::uint32_t> skinTags(const TouchStation::TaggedSkins& skins)
{
    std::set<std::uint32_t> tags;
    for (const auto& entry : skins)
        tags.insert(entry.first);
    return tags;
}

} // namespace

SetTouchStationTaggedSkinMapCommand::SetTouchStationTaggedSkinMapCommand(
    const bitvector& stationIds, const TouchStation::TaggedSkins& skinMap)
    : ExchangeCommand<SkinMaps>(QCoreApplication::translate("QObject", "Assign skins to tags"))
{
    for (const std::size_t id : Zelkor::setBitIds(stationIds))
        if (Archive::findObject<TouchStation>(std::uint32_t(id)))
            stored()[std::uint32_t(id)] = skinMap;
}

SetTouchStationTaggedSkinMapCommand::~SetTouchStationTaggedSkinMapCommand() = default;

int SetTouchStationTaggedSkinMapCommand::id() const
{
    static const int commandId = nextUndoCommandId++;
    return commandId;
}

bool SetTouchStationTaggedSkinMapCommand::mergeWith(const QUndoCommand* other)
{
    const auto* command = dynamic_cast<const SetTouchStationTaggedSkinMapCommand*>(other);
    return command && canMerge() && haveSameKeys(skinMaps(), command->skinMaps());
}

bool SetTouchStationTaggedSkinMapCommand::prepare()
{
    return !skinMaps().empty();
}

void SetTouchStationTaggedSkinMapCommand::exchange(SkinMaps& skinMaps,
                                                   TimelineBuilder::OperationsMap&)
{
    for (auto& [stationId, skins] : skinMaps) {
        const auto station = Archive::editObject<TouchStation>(stationId);
        if (!station)
            continue;
        TouchStation::TaggedSkins kept = station->taggedSkins();
        UsageTracker::removeStationSkinTags(stationId, skinTags(kept));
        station->setTaggedSkins(skins);
        UsageTracker::addStationSkinTags(stationId, skinTags(skins));
        skins = std::move(kept);
    }
}
