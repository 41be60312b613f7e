// AbstractSpaceEngine: the engine's door to the space engine, which plays scenes per space. The
// engine owns one (its SpaceEngine, or a double a test installs); the defaults of the read side
// are the "none" answers of a space engine without spaces.
#pragma once

#include "components/lx_engine/playback/space_state.h"

#include "archive/array_object_change.h"

#include "zelkor_core/containers/bitvector.h"

#include <boost/dynamic_bitset.hpp>

#include <cstdint>
#include <functional>
#include <vector>

struct GroupFader;
class PlaybackBase;

namespace UserApi {
struct OverrideData;
}

class AbstractSpaceEngine
{
public:
    static constexpr int spaceCount = 30;

    virtual ~AbstractSpaceEngine() = default;

    // Starts a scene in its space; releases the scene's space to its off scene. fade in
    // hundredths of a second, 0x7fffffff for the scene's own fade; time is engine time.
    virtual void startScene(unsigned int sceneId, int fade, long long time) = 0;
    virtual void releaseScene(unsigned int sceneId, int fade, long long time) = 0;

    // Builds the spaces from the loaded project; clear forgets them.
    virtual void load() = 0;
    virtual void clear() = 0;
    // Committed changes of one typed array (cue lists, timelines, static scenes, scenes, spaces,
    // tag sets, tags, groups), engine thread.
    virtual void processChanges(Archive::ArrayId, const Archive::ArrayObjectChanges&) {}
    // The timeline playbacks were restarted after a frame-array change, engine thread.
    virtual void refreshTimelinePlaybacks() {}
    // Rebuilds the spaces' fixture masks after space or fixture-instance changes.
    virtual void rebuildMasks() {}
    // Attaches a kept intensity master of the space to the space's fixture elements.
    virtual void initialiseGroupFader(std::uint8_t spaceIndex, GroupFader& record,
                                      const std::function<void(std::uint32_t)>& attach) = 0;
    // The reverse: detach calls back for each fixture element the master was attached to.
    virtual void cleanupGroupFader(std::uint8_t spaceIndex, GroupFader& record,
                                   const std::function<void(std::uint32_t)>& detach) = 0;
    // Every space forgets its intensity masters and returns to full level.
    virtual void clearGroupFaders() = 0;
    // The masters of the set spaces (30 bits) changed their current levels this tick.
    virtual void setIntensityMastersChanged(const boost::dynamic_bitset<std::uint64_t>& spaces) = 0;

    // Per tick, engine thread: updates the spaces' playbacks (tick step 8); after the command
    // queue, posts the space state and override events of the tick.
    virtual void prepareTick() {}
    virtual void postChanges() {}
    // Stops and resets every space's playbacks; each space shows its off scene at full level.
    virtual void resetSpaces() {}
    // Commands 33 and 35: a space or group override (key: bit 31 group, bits 30-29 element
    // class, bits 28-0 the id), and its clearing with a fade.
    virtual void setSpaceOverride(std::uint32_t /*key*/, const UserApi::OverrideData& /*values*/) {}
    virtual void clearSpaceOverride(std::uint32_t /*spaceId*/, std::int32_t /*fade*/) {}
    // Command 110: the override playback may touch only the space's fixture elements (all of
    // them when the space is not loaded).
    virtual void limitOverrideToSpace(std::uint32_t /*spaceId*/, PlaybackBase& /*playback*/) {}

    // Read side, any thread. A space id outside 0-29 gives the invalid state (levelPercent 0,
    // sceneId -1, flags 0), off scene -1 and empty lists and sets. The lists are copies: the
    // engine thread may change them while the caller reads.
    virtual SpaceState getSpaceState(int spaceId) const;
    virtual std::int32_t getOffScene(int spaceId) const;
    virtual std::vector<std::uint32_t> getChildSceneIds(int spaceId) const;
    virtual std::vector<std::uint32_t> getChildGroupIds(int spaceId) const;
    // The direct child spaces (30 bits).
    virtual bitvector getChildSpaces(int spaceId) const;
    // Ids by user number; -1 when the number has no entry.
    virtual std::int32_t spaceIdOfNumber(std::uint32_t number) const;
    virtual std::int32_t sceneIdOfNumber(std::uint32_t number) const;
    virtual std::int32_t tagSetIdOfNumber(std::uint32_t number) const;
    virtual std::int32_t tagIdOfNumbers(std::uint32_t tagSetNumber, std::uint32_t tagNumber) const;

protected:
    static const std::vector<std::uint32_t>& emptyIdList();
};
