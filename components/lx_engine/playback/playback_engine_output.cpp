// The engine's output stage: the per-controller output sets, the binding of universe patch
// entries and the channel access of the flat interface.
#include "components/lx_engine/playback/playback_engine.h"

#include "components/lx_engine/playback/dali_play_fix_element.h"
#include "components/lx_engine/playback/play_fix_element.h"

#include "model/fixture_element.h"
#include "model/patch_record.h"
#include "model/universe.h"

#include "archive/const_object_ptr.h"
#include "archive/object_access.h"

namespace {

constexpr std::uint16_t daliOutputType = static_cast<std::uint16_t>(OutputDriverType::Dali);
constexpr std::int32_t outputChannelLimit = 512;
// DALI short addresses run 0-63.
constexpr std::uint16_t daliAddressCount = 64;

bool isDaliUniverse(const Universe& universe)
{
    return static_cast<std::uint16_t>(universe.address().type()) == daliOutputType;
}

Archive::ConstObjectPtr<Universe> findOutputUniverse(std::int64_t universeId)
{
    if (universeId < 0 || universeId > std::int64_t(0xFFFFFFFEu))
        return {};
    return Archive::ConstObjectPtr<Universe>::find(Archive::ObjectId(universeId));
}

} // namespace

ControllerOutputs* PlaybackEngine::universeOutputSet(const Universe& universe) const
{
    // 0xFFFFFFFF (no controller) reads as -1 and finds nothing.
    return outputSet(static_cast<std::int32_t>(universe.controllerId()));
}

void PlaybackEngine::sendOutput()
{
    m_outputSets.forEach([](ControllerOutputs& outputs) { outputs.sendOutput(); });
}

void PlaybackEngine::bindChannelPatchEntry(const Universe& universe, const PatchRecord& entry)
{
    if (isDaliUniverse(universe)) {
        bindDaliPatchEntry(universe, entry);
        return;
    }
    ControllerOutputs* outputs = universeOutputSet(universe);
    if (outputs != nullptr && fitsUniverse(universe, entry))
        outputs->bindChannels(universe, entry);
}

void PlaybackEngine::bindFixturePatchEntry(const Universe& universe, const PatchRecord& entry)
{
    if (isDaliUniverse(universe)) {
        bindDaliPatchEntry(universe, entry);
        return;
    }
    ControllerOutputs* outputs = universeOutputSet(universe);
    PlayFixElement* playElement = playFixElement(entry.elementId);
    if (outputs == nullptr || playElement == nullptr || !fitsUniverse(universe, entry))
        return;
    const auto element = Archive::ConstObjectPtr<FixtureElement>::find(entry.elementId);
    if (!element)
        return;
    // Of two overlapping entries the first bound keeps its channels; the other sends nothing.
    if (!outputs->bindFixture(universe, *element, playElement->modelElement(), entry, *playElement))
        reportLoadSkip("channel patch over channels patched already: element", entry.elementId,
                       __LINE__);
}

void PlaybackEngine::bindDaliPatchEntry(const Universe& universe, const PatchRecord& entry)
{
    PlayFixElement* element = playFixElement(entry.elementId);
    if (element == nullptr)
        return;
    auto* dali = dynamic_cast<DaliPlayFixElement*>(element);
    if (dali == nullptr) {
        reportLoadSkip("DALI patch entry of an element without DALI: id", entry.elementId,
                       __LINE__);
        return;
    }
    if (entry.startChannel >= daliAddressCount) {
        reportLoadSkip("DALI patch entry beyond the short addresses: id", entry.elementId,
                       __LINE__);
        return;
    }
    // Both patch passes name the entry; the address is recorded once.
    const std::uint32_t line = universe.address().universeNumber();
    const auto address = static_cast<std::uint8_t>(entry.startChannel);
    dali->removeAddress(line, address, entry.slot);
    dali->addAddress(line, address, entry.slot);
}

void PlaybackEngine::unbindChannelPatchEntry(const Universe& universe, const PatchRecord& entry)
{
    if (isDaliUniverse(universe)) {
        auto* dali = dynamic_cast<DaliPlayFixElement*>(playFixElement(entry.elementId));
        if (dali != nullptr && entry.startChannel < daliAddressCount) {
            dali->removeAddress(universe.address().universeNumber(),
                                static_cast<std::uint8_t>(entry.startChannel), entry.slot);
        }
        return;
    }
    // Binding a channel entry clears its range for the fixture binding; with no fixture binding
    // after it the range stays without a source.
    bindChannelPatchEntry(universe, entry);
}

bool PlaybackEngine::fitsUniverse(const Universe& universe, const PatchRecord& entry)
{
    if (std::uint32_t(entry.startChannel) + entry.channelCount <= universe.address().channelCount())
        return true;
    reportLoadSkip("channel patch beyond the universe's channels: element", entry.elementId,
                   __LINE__);
    return false;
}

bool PlaybackEngine::getUniverseChannels(std::int64_t universeId,
                                         std::vector<OutputChannel>& channels) const
{
    const auto universe = findOutputUniverse(universeId);
    if (!universe)
        return false;
    const ControllerOutputs* outputs = universeOutputSet(*universe);
    return outputs != nullptr && outputs->channelRecords(*universe, channels);
}

bool PlaybackEngine::parkChannel(std::int64_t universeId, std::int32_t channel, std::int32_t value)
{
    if (channel < 0 || channel >= outputChannelLimit || value < 0 || value > 255)
        return false;
    const auto universe = findOutputUniverse(universeId);
    if (!universe)
        return false;
    ControllerOutputs* outputs = universeOutputSet(*universe);
    return outputs != nullptr &&
           outputs->parkChannel(*universe, std::uint32_t(channel), std::uint8_t(value));
}

bool PlaybackEngine::unparkChannel(std::int64_t universeId, std::int32_t channel)
{
    if (channel < 0 || channel >= outputChannelLimit)
        return false;
    const auto universe = findOutputUniverse(universeId);
    if (!universe)
        return false;
    ControllerOutputs* outputs = universeOutputSet(*universe);
    return outputs != nullptr && outputs->unparkChannel(*universe, std::uint32_t(channel));
}
