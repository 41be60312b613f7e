// "Assign skins to tags": gives touch stations a map of tag -> skin (the skin a station shows
// while the tag is active), keeping the tag usage records in step. The touch station
// configuration wizard pushes it. Stations that are no touch stations are left out; none left
// refuses the push. Redo and undo are one exchange of stored and current maps; a command for
// the same stations merges, keeping the maps from before the first edit.
#pragma once

#include "commands/exchange_command.h"

#include "model/touch_station.h"

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>
#include <map>

class SetTouchStationTaggedSkinMapCommand
    : public ExchangeCommand<std::map<std::uint32_t, TouchStation::TaggedSkins>>
{
public:
    using SkinMaps = std::map<std::uint32_t, TouchStation::TaggedSkins>;

    SetTouchStationTaggedSkinMapCommand(const bitvector& stationIds,
                                        const TouchStation::TaggedSkins& skinMap);
    ~SetTouchStationTaggedSkinMapCommand() override;

    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;
    bool prepare() override;

    // Station -> the map the next step writes.
    const SkinMaps& skinMaps() const { return stored(); }

protected:
    void exchange(SkinMaps& skinMaps, TimelineBuilder::OperationsMap& rebuilds) override;
};
