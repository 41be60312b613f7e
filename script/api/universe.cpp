#include "script/api/universe.h"

#include "script/api/script_api_support.h"

#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"
#include "script/lua/script_value_readers.h"

#include "components/lx_engine/playback/output_channel.h"
#include "components/lx_engine/playback/playback_api.h"

#include <lua.hpp>

#include <vector>

namespace ScriptApi {

namespace {

constexpr std::uint32_t channelsPerUniverse = 512;

// 1 to 512, the number taken unsigned so that 0 and negatives are out.
bool isUniverseChannel(std::int32_t channel)
{
    return static_cast<std::uint32_t>(channel) - 1u < channelsPerUniverse;
}

void logChannelRange(const char* member, std::int32_t channel)
{
    logRefusal(QByteArray("Out of range channel number for ") + member + " [" +
               QByteArray::number(channel) + "].");
}

int universePark(lua_State* L)
{
    const std::int32_t id = LuaBind::checkClass<Universe>(L, 1)->id;
    const std::int32_t channel = requireInt(L, argument(L, 2));
    const std::int32_t value = requireInt(L, argument(L, 3));
    if (!isUniverseChannel(channel))
        logChannelRange("park", channel);
    else if (static_cast<std::uint32_t>(value) > 255u)
        logRefusal("Out of range channel value for park [" + QByteArray::number(value) + "].");
    else
        PlaybackAPI::parkChannel(id, channel - 1, value);
    return 0;
}

int universeUnpark(lua_State* L)
{
    const std::int32_t id = LuaBind::checkClass<Universe>(L, 1)->id;
    const std::int32_t channel = requireInt(L, argument(L, 2));
    if (!isUniverseChannel(channel))
        logChannelRange("unpark", channel);
    else
        PlaybackAPI::unparkChannel(id, channel - 1);
    return 0;
}

// The first of held 1, 2, 3, the live byte and the inline value that the record has.
std::uint8_t channelValue(const OutputChannel& record)
{
    if (record.flags & OutputChannel::Parked)
        return record.parkValue;
    if (record.flags & OutputChannel::OverrideA)
        return record.overrideA;
    if (record.flags & OutputChannel::OverrideB)
        return record.overrideB;
    if (record.flags & OutputChannel::SourceAddress)
        return record.source ? *reinterpret_cast<const std::uint8_t*>(record.source) : 0;
    if (record.flags & OutputChannel::SourceFixed)
        return static_cast<std::uint8_t>(record.source & 0xFF);
    return 0;
}

int universeGetChannelValue(lua_State* L)
{
    const std::int32_t id = LuaBind::checkClass<Universe>(L, 1)->id;
    const std::int32_t channel = requireInt(L, argument(L, 2));
    if (!isUniverseChannel(channel)) {
        logChannelRange("get_channel", channel);
        lua_pushinteger(L, 0);
        return 1;
    }
    std::vector<OutputChannel> records;
    int count = 0;
    const bool found = PlaybackAPI::getUniverseChannels(id, records, count);
    const std::size_t index = static_cast<std::size_t>(channel - 1);
    lua_pushinteger(L, found && index < records.size() && int(index) < count
                           ? channelValue(records[index])
                           : 0);
    return 1;
}

} // namespace

void Universe::registerClass(const LuaBind::Namespace& target, int /*version*/)
{
    LuaBind::Class<Universe>(target.state(), "Universe")
        .method("park", &universePark)
        .method("unpark", &universeUnpark)
        .method("get_channel_value", &universeGetChannelValue)
        .end(target);
}

} // namespace ScriptApi
