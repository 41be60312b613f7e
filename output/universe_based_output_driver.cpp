#include "output/universe_based_output_driver.h"

#include "output/live_output_frame.h"
#include "output/output_live.h"
#include "output/output_live_mask.h"

#include "components/lx_engine/playback/play_fix_element.h"
#include "components/lx_engine/playback/play_param_base.h"
#include "model/controller.h"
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
    const std::uint32_t key = universeKey(universe.address());
    if (acceptsKey(key, universe.address()))
        m_entries.erase(key);
}

UniverseBasedOutputDriver::Entry* UniverseBasedOutputDriver::entryOf(const Universe& universe)
{
    const std::uint32_t key = universeKey(universe.address());
    if (!acceptsKey(key, universe.address()))
        return nullptr;
    const auto it = m_entries.find(key);
    return it != m_entries.end() ? &it->second : nullptr;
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
                                             const FixtureModelElement* /*description*/,
                                             PlayFixElement& playElement)
{
    Entry* entry = entryOf(universe);
    if (entry == nullptr)
        return;
    const std::size_t first = record.startChannel;
    const std::size_t end = first + record.channelCount;
    if (end > entry->channels.size())
        return;
    std::vector<OutputChannel>& channels = entry->channels;
    if (std::any_of(channels.begin() + std::ptrdiff_t(first),
                    channels.begin() + std::ptrdiff_t(end),
                    [](const OutputChannel& channel) { return channel.isBound(); }))
        return;
    // Parameters take the range in order; a 16-bit value (stored low byte first) gives the
    // coarse byte to the first record and the fine byte to the second.
    std::size_t channel = first;
    for (const auto& param : playElement.params) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&param.second->output);
        if (param.second->is16Bit()) {
            if (channel + 1 >= end)
                break;
            channels[channel++].bindAddress(bytes + 1);
            channels[channel++].bindAddress(bytes);
        } else {
            if (channel >= end)
                break;
            channels[channel++].bindAddress(bytes);
        }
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
