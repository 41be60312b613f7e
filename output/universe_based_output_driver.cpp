#include "output/universe_based_output_driver.h"

#include "output/live_output_frame.h"
#include "output/output_live.h"
#include "output/output_live_mask.h"

#include "components/lx_engine/playback/play_fix_element.h"
#include "components/lx_engine/playback/play_param_base.h"
#include "model/controller.h"
#include "model/fixture_model_element.h"
#include "model/patch_record.h"
#include "model/universe.h"

#include "archive/const_object_ptr.h"

#include <algorithm>

namespace {

constexpr std::uint8_t noControllerRefreshRate = 255;

} // namespace

UniverseBasedOutputDriver::UniverseBasedOutputDriver(std::int32_t controllerId)
    : OutputDriver(controllerId)
{
}

std::uint32_t UniverseBasedOutputDriver::universeKey(const UniverseAddress& address) const
{
    return address.universeNumber();
}

bool UniverseBasedOutputDriver::acceptsKey(std::uint32_t /*key*/,
                                           const UniverseAddress& /*address*/) const
{
    return true;
}

void UniverseBasedOutputDriver::addUniverse(const Universe& universe, bool /*flag*/)
{
    const std::uint32_t key = universeKey(universe.address());
    if (!acceptsKey(key, universe.address()) || m_entries.count(key) != 0)
        return;
    Entry& entry = m_entries[key];
    entry.universeId = universe.id;
    entry.channels.resize(channelCount());
}

void UniverseBasedOutputDriver::removeUniverse(const Universe& universe)
{
    if (entryOf(universe) != nullptr)
        m_entries.erase(universeKey(universe.address()));
}

UniverseBasedOutputDriver::Entry* UniverseBasedOutputDriver::entryOf(const Universe& universe)
{
    const std::uint32_t key = universeKey(universe.address());
    if (!acceptsKey(key, universe.address()))
        return nullptr;
    // A universe whose key another universe already holds is not held itself: it must never
    // reach that universe's records.
    const auto it = m_entries.find(key);
    return it != m_entries.end() && it->second.universeId == std::uint32_t(universe.id)
               ? &it->second
               : nullptr;
}

const UniverseBasedOutputDriver::Entry*
UniverseBasedOutputDriver::entryOf(const Universe& universe) const
{
    return const_cast<UniverseBasedOutputDriver*>(this)->entryOf(universe);
}

bool UniverseBasedOutputDriver::output()
{
    // One atomic load while live output is off; nothing is built then.
    if (!OutputLive::isActive())
        return true;
    for (const auto& entry : m_entries)
        sendEntry(entry.first, entry.second);
    return true;
}

void UniverseBasedOutputDriver::sendEntry(std::uint32_t /*key*/, const Entry& entry)
{
    postFrame(entry, 0);
}

bool UniverseBasedOutputDriver::buildFrame(LiveOutputFrame& frame, const Entry& entry,
                                           std::uint8_t chunk) const
{
    const auto kind = static_cast<OutputDriverType>(type());
    frame.reset(kind, false);
    if (!frame.setAddress(entry.universeId, chunk))
        return false;
    // A plain 512-bit mask serves every chunk; a longer one gives the chunk's window.
    const OutputLiveMask::Mask& mask = OutputLiveMask::instance().channelMask(entry.universeId);
    frame.setMask(mask, mask.size() == LiveOutputFrame::channelsPerChunk ? 0 : chunk);
    std::array<std::uint8_t, LiveOutputFrame::channelsPerChunk> values{};
    const std::size_t first = std::size_t(chunk) * LiveOutputFrame::channelsPerChunk;
    const std::size_t end =
        std::min(entry.channels.size(), first + LiveOutputFrame::channelsPerChunk);
    for (std::size_t i = first; i < end; ++i)
        values[i - first] = entry.channels[i].outputValue();
    return frame.setChannels(values.data(), values.size());
}

void UniverseBasedOutputDriver::postFrame(const Entry& entry, std::uint8_t chunk) const
{
    auto frame = std::make_unique<LiveOutputFrame>();
    if (buildFrame(*frame, entry, chunk))
        OutputLive::postDmxOutput(std::uint32_t(controllerId()), frame);
}

void UniverseBasedOutputDriver::refreshChannelCounts()
{
    readChannelCount();
    for (auto& entry : m_entries)
        entry.second.channels.resize(channelCount());
}

void UniverseBasedOutputDriver::bindChannels(const Universe& universe, const PatchRecord& record,
                                             const FixtureElement& /*element*/,
                                             const FixtureModelElement* definition,
                                             PlayFixElement& playElement)
{
    Entry* entry = entryOf(universe);
    if (entry == nullptr || definition == nullptr)
        return;
    std::vector<OutputChannel>& channels = entry->channels;
    if (!isFreeRange(channels, record.startChannel, record.channelCount))
        return;
    // The part of the element's channels that the record's patch group covers: its channels
    // follow those of the parts before it.
    std::size_t partStart = 0;
    std::size_t partCount = 0;
    bool found = false;
    for (const PatchPointData& point : definition->patchPoints) {
        if (point.group == record.slot) {
            partCount = point.channels;
            found = true;
            break;
        }
        partStart += point.channels;
    }
    if (!found)
        return;
    // The record of an element channel, or null outside the part or the patched range.
    const auto recordOf = [&](std::size_t offset) -> OutputChannel* {
        if (offset < partStart || offset >= partStart + partCount)
            return nullptr;
        const std::size_t index = offset - partStart;
        if (index >= record.channelCount)
            return nullptr;
        return &channels[record.startChannel + index];
    };
    // Each channel reads its play parameter's published value, stored low byte first: an 8-bit
    // channel its first byte, a 16-bit one the high byte (coarse) and then the low byte (fine).
    for (const auto& [function, parameter] : definition->parameters) {
        if (parameter.isVirtual || parameter.patchOffset == Parameter::noPatchOffset)
            continue;
        const PlayParamBase* param = playElement.param(function);
        if (param == nullptr)
            continue;
        const std::uint8_t* bytes = param->publishedOutput();
        if (parameter.is16Bit()) {
            if (OutputChannel* coarse = recordOf(parameter.patchOffset))
                coarse->bindAddress(bytes + 1);
            if (OutputChannel* fine = recordOf(std::size_t(parameter.patchOffset) + 1))
                fine->bindAddress(bytes);
        } else if (OutputChannel* channel = recordOf(parameter.patchOffset)) {
            channel->bindAddress(bytes);
        }
    }
    for (const ConstChanInfo& constant : definition->constants) {
        if (OutputChannel* channel = recordOf(constant.channel))
            channel->bindFixed(constant.value);
    }
    // A mirrored channel takes its source channel's source, whatever kind it is.
    constexpr std::uint8_t sourceFlags = OutputChannel::SourceAddress | OutputChannel::SourceFixed;
    for (const DuplicateChanInfo& duplicate : definition->duplicates) {
        OutputChannel* target = recordOf(duplicate.destination);
        const OutputChannel* source = recordOf(duplicate.source);
        if (target == nullptr || source == nullptr)
            continue;
        target->source = source->source;
        target->flags =
            std::uint8_t((target->flags & ~sourceFlags) | (source->flags & sourceFlags));
    }
}

bool UniverseBasedOutputDriver::isFreeRange(const std::vector<OutputChannel>& channels,
                                            std::size_t first, std::size_t count)
{
    if (first + count > channels.size())
        return false;
    return std::none_of(channels.begin() + std::ptrdiff_t(first),
                        channels.begin() + std::ptrdiff_t(first + count),
                        [](const OutputChannel& channel) { return channel.isBound(); });
}

void UniverseBasedOutputDriver::bindElementChannels(const Universe& universe,
                                                    std::uint32_t firstChannel,
                                                    std::uint32_t channelCount,
                                                    std::uint32_t firstElement,
                                                    std::uint8_t components)
{
    Entry* entry = entryOf(universe);
    if (entry == nullptr || (components != 2 && components != 3) ||
        !isFreeRange(entry->channels, firstChannel, channelCount))
        return;
    // Three-component elements count in steps of 8, two-component ones in steps of 4; each
    // component adds 2 and the first record of an element carries bit 0. Only whole elements
    // of the range are coded.
    const bool three = components == 3;
    const std::uint32_t step = three ? 8 : 4;
    const std::uint32_t elements = channelCount / components;
    for (std::uint32_t e = 0; e < elements; ++e) {
        for (std::uint32_t c = 0; c < components; ++c) {
            const std::uint32_t code = (firstElement + e) * step + 2 * c + (c == 0 ? 1 : 0);
            entry->channels[firstChannel + e * components + c].bindElement(code, three);
        }
    }
}

void UniverseBasedOutputDriver::unbindElementChannels(const Universe& universe,
                                                      std::uint32_t firstChannel,
                                                      std::uint32_t channelCount)
{
    Entry* entry = entryOf(universe);
    if (entry == nullptr)
        return;
    const std::size_t end =
        std::min(entry->channels.size(), std::size_t(firstChannel) + channelCount);
    for (std::size_t i = firstChannel; i < end; ++i) {
        if (entry->channels[i].isElementForm())
            entry->channels[i].unbindElement();
    }
}

void UniverseBasedOutputDriver::unbindChannels(const Universe& universe, const PatchRecord& record)
{
    Entry* entry = entryOf(universe);
    if (entry == nullptr)
        return;
    const std::size_t end =
        std::min(entry->channels.size(), std::size_t(record.startChannel) + record.channelCount);
    for (std::size_t i = record.startChannel; i < end; ++i)
        entry->channels[i].unbind();
}

bool UniverseBasedOutputDriver::hasBoundChannels(const Universe& universe) const
{
    const Entry* entry = entryOf(universe);
    return entry != nullptr &&
           std::any_of(entry->channels.begin(), entry->channels.end(),
                       [](const OutputChannel& channel) { return channel.isBound(); });
}

bool UniverseBasedOutputDriver::channelRecords(const Universe& universe, OutputChannel*& first,
                                               OutputChannel*& end)
{
    Entry* entry = entryOf(universe);
    if (entry == nullptr)
        return false;
    first = entry->channels.data();
    end = first + entry->channels.size();
    return true;
}

bool UniverseBasedOutputDriver::swapChannelRecords(const Universe& universe,
                                                   std::vector<OutputChannel>& records)
{
    Entry* entry = entryOf(universe);
    if (entry == nullptr)
        return false;
    entry->channels.swap(records);
    // The row keeps the driver's channel count whatever the vector held.
    entry->channels.resize(channelCount());
    return true;
}

bool UniverseBasedOutputDriver::parkChannel(const Universe& universe, std::uint32_t index,
                                            std::uint8_t value)
{
    Entry* entry = entryOf(universe);
    if (entry == nullptr)
        return false;
    if (index < entry->channels.size())
        entry->channels[index].park(value);
    return true;
}

bool UniverseBasedOutputDriver::unparkChannel(const Universe& universe, std::uint32_t index)
{
    Entry* entry = entryOf(universe);
    if (entry == nullptr)
        return false;
    if (index < entry->channels.size())
        entry->channels[index].unpark();
    return true;
}

std::uint8_t UniverseBasedOutputDriver::controllerRefreshRate() const
{
    const auto controller =
        Archive::ConstObjectPtr<Controller>::find(Archive::ObjectId(controllerId()));
    return controller ? controller->dmxRefreshRate() : noControllerRefreshRate;
}
