#include "components/lx_engine/playback/command_operand.h"
#include "components/lx_engine/playback/play_fix_element.h"
#include "components/lx_engine/playback/playback_base.h"
#include "components/lx_engine/playback/playback_engine.h"

#include "model/fixture.h"

#include "zelkor_core/assertions.h"

#include "archive/object_access.h"

namespace {

// The fixture elements of a fixture; none when no Fixture has the id.
std::vector<std::int32_t> fixtureElementsOf(std::int64_t fixtureId)
{
    std::vector<std::int32_t> ids;
    if (fixtureId < 0 || fixtureId > 0xffffffffLL)
        return ids;
    const Archive::ConstObjectPtr<Fixture> fixture =
        Archive::findObject<Fixture>(static_cast<Archive::ObjectId>(fixtureId));
    if (fixture) {
        for (std::uint32_t id : fixture->elementIds())
            ids.push_back(static_cast<std::int32_t>(id));
    }
    return ids;
}

template <typename List> std::vector<std::int32_t> toElementIds(const List& list)
{
    return std::vector<std::int32_t>(list.begin(), list.end());
}

} // namespace

void PlaybackEngine::executeOverrideCommand(const PlaybackCommand& command)
{
    using C = PlaybackCommand;
    PlaybackBase* slot0 = overridePlayback(0);
    switch (command.code) {
    case C::StartOverrideLook: {
        PlaybackBase* playback = overridePlayback(command.slot());
        const LookOperand* look = command.operandAs<LookOperand>();
        if (playback != nullptr && look != nullptr)
            playback->startOverrideLook(look->look, command.fade());
        break;
    }
    case C::SetFixtureOverride:
        if (slot0 == nullptr) {
            reportError("Assert: 'pPlayback' is FALSE", 5178, "playback/playback_engine");
        } else if (const auto* record = command.operandAs<FixtureOverrideRecord>()) {
            slot0->setOverrides(fixtureElementsOf(record->target), record->data);
        }
        break;
    case C::SetFixturesOverride:
        if (slot0 == nullptr) {
            reportError("Assert: 'pPlayback' is FALSE", 5178, "playback/playback_engine");
        } else if (const auto* record = command.operandAs<FixtureSetOverrideRecord>()) {
            for (std::size_t id = record->fixtures.find_first(); id != bitvector::npos;
                 id = record->fixtures.find_next(id))
                slot0->setOverrides(fixtureElementsOf(std::int64_t(id)), record->data);
        }
        break;
    case C::SetGroupOverride:
        if (slot0 == nullptr) {
            reportError("Assert: 'pPlayback' is FALSE", 4955, "playback/playback_engine");
        } else if (const auto* record = command.operandAs<FixtureOverrideRecord>()) {
            slot0->setOverrides(toElementIds(groupFixtureElements(record->target)), record->data);
        }
        break;
    case C::ClearFixtureOverride:
        releaseOverrideValues(fixtureElementsOf(std::int64_t(command.index)), command.value, 4988);
        break;
    case C::ClearGroupOverride:
        releaseOverrideValues(
            toElementIds(groupFixtureElements(static_cast<std::int32_t>(command.index))),
            command.value2, 5014);
        break;
    default:
        break;
    }
}

void PlaybackEngine::releaseOverrideValues(const std::vector<std::int32_t>& fixtureElementIds,
                                           std::int32_t fade, unsigned line)
{
    PlaybackBase* slot0 = overridePlayback(0);
    if (slot0 == nullptr) {
        reportError("Assert: 'pPlayback' is FALSE", line, "playback/playback_engine");
        return;
    }
    // At the slot-0 playback's own current position, not the record's time.
    for (std::int32_t id : fixtureElementIds) {
        if (PlayFixElement* element = playFixElement(id))
            element->releasePlayback(*slot0, slot0->position, fade);
    }
}
