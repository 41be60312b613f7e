// TimelinePlayback: plays a cue list, its cues in time order, with start fades, loops, holds at
// the end, jumps, rate changes and pauses. Its clock is the engine time, the time of day, a
// timecode bus or an audio level. The engine keeps one per cue list in its timeline table (the
// programming load makes them) and drives it through the operations below; every operation runs
// on the engine thread.
#pragma once

#include "components/lx_engine/playback/add_look_data.h"
#include "components/lx_engine/playback/playback_base.h"

#include "model/programming/cuelist.h"

#include "archive/const_object_ptr.h"

class Timeline;

class TimelinePlayback : public PlaybackBase
{
public:
    // Option bits of the timeline's properties (bit 0, real time, is the base's).
    static constexpr std::uint32_t holdAtEndFlag = 0x02;
    static constexpr std::uint32_t loopFlag = 0x04;
    static constexpr std::uint32_t stopAtEndFlag = 0x08;
    static constexpr std::uint32_t detachTimecodeFlag = 0x10;
    static constexpr std::uint32_t keepAtEndFlag = 0x20;
    // The time of day wraps after 24 hours.
    static constexpr std::int64_t dayLength = 8640000;

    // Plays the cue list; its properties, group and end come from the timeline of the same id.
    TimelinePlayback(PlaybackEngine& engine, Archive::ConstObjectPtr<Cuelist> cuelist);
    // A playback of that id without cues.
    TimelinePlayback(PlaybackEngine& engine, std::int32_t cuelistId);

    void stop() override;
    void kill() override;
    void updateTime() override;
    void release(std::int32_t position, std::int32_t overshoot, std::int32_t fade, bool keepActive,
                 bool byCommand) override;

    // Starts the cue list from its beginning at engine time `time` with a start fade.
    virtual void start(std::int64_t time, std::int32_t fade);
    void startAtPosition(std::int32_t position, std::int32_t overshoot, bool restart, bool looped,
                         std::int32_t fade);
    // Walks the cues to the present position; true asks for one more update.
    bool advance();
    // Fetches ahead what an update reads where it starts a cue, when one of the next two will
    // likely enter the next cue or reach the end (taking the last update's step for the next
    // ones'): this playback's fields, and the cue and look plan of the cue then started (at the
    // end also of the first, where a loop restarts). Called for every timeline before they
    // update, so that the fetches of all that start a cue overlap instead of each start waiting
    // for its own, and in the tick before as well, when they cost no start any time.
    void prefetchCueStart() const;
    // Adds the current cue's look and runs its macros.
    void startCue(bool replace, std::int32_t time);
    void runCueMacros(std::int32_t time);

    // Sets or clears the paused flag and tells the trigger manager.
    void setPaused(bool paused);
    // Moves to a position on the cue list's axis, keeping the playback's clock consistent.
    void setPosition(std::int32_t position);
    // A 16.16 fraction of the length; internal time source with cues only.
    void setPositionFraction(std::int32_t fraction);
    // Replaces the cues, then kill.
    void setCuelist(Archive::ConstObjectPtr<Cuelist> cuelist);
    // Takes the timeline's properties, group and end.
    void updateTimelineProperties(const Timeline& timeline);
    // The position shown by the queries, in centisecs.
    std::int32_t displayPosition() const;
    // A backward jump limited to the cue list's start; forward jumps pass unchanged.
    std::int32_t limitJump(std::int32_t delta) const;

    const Archive::ConstObjectPtr<Cuelist>& cuelist() const { return m_cuelist; }
    // The cue list's cues; empty without a cue list.
    const Cuelist::Cues& cues() const;
    bool isExternalSource() const { return timeSource() != 0; }

    std::int32_t length = 0;
    std::int32_t timelineEnd = 0;
    // The timeline's playback group; -1 without a timeline object.
    std::int32_t group = -1;
    std::int32_t cueIndex = -1;
    // Read by the queries on other threads, like the base's flags.
    std::atomic<bool> paused{false};
    std::atomic<bool> cueRunning{false};
    bool sourceDetached = false;
    std::int32_t cueOffset = 0;
    // Read by the position and state queries on other threads.
    std::atomic<std::int32_t> cuePosition{0};
    std::int32_t pendingFade = ownFade;

private:
    std::int64_t sourceTime() const;
    bool sourcesFollowed() const;
    bool advanceAtEnd(std::int32_t overshoot, std::int32_t holdOvershoot, bool fromLastCue);
    // At the end of a round: where allowed, the end's releases wait for the restart
    // (HeldReleases); whoever reaches the channels first ends the hold.
    void holdLoopReleases(bool allowed);
    // Whether a cue's look holds release runs alone and the cue no macros.
    static bool holdsReleasesOnly(const Cue& cue);
    bool rebuildBackwards();
    // A loop point holds the last cue's key releases (holdLoopReleases): room for them is taken
    // with the list and the loop flag, not at the first loop.
    void reserveLoopReleases();
    // prefetchCueStart for one cue.
    void prefetchCue(std::size_t cue) const;
    std::int32_t endReleaseFade() const;
    std::int32_t endOvershoot(std::int32_t overshoot) const;
    void syncRate(std::uint32_t flagId);
    void addCueLook(std::int32_t index, std::int32_t time, std::int32_t fade, bool replace,
                    bool restartTimer);
    void recomputeLength();
    void queueStarted(std::int32_t overshoot, bool looped);

    Archive::ConstObjectPtr<Cuelist> m_cuelist;
    // The times of the list's cues, in its order, set with the list (recomputeLength): the
    // per-tick advance reads them here, not in each list's cue records, which lie far apart.
    std::vector<std::int32_t> m_cueTimes;
    // Whether the last cue holds releases alone (holdsReleasesOnly), set with the list.
    bool m_lastCueReleasesOnly = false;
    // What the replacing adds keep of each cue's look (a loop adds the same looks each round);
    // made anew with the list.
    std::vector<LookPlan> m_cuePlans;
    // How far the cue position moved forward in the last update.
    std::int32_t m_lastStep = 0;
};
