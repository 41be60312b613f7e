// The run time of the project's triggers: the queue of trigger events that the playback engine,
// scripts, trigger actions and the IO-module runtime produce, the indexes of the triggers by
// type (in trigger-number order) and by id, number and name, and the per-tick dispatch that
// matches each event against the triggers of its type, checks their conditions and runs their
// actions, logging each step under the "Trigger" category. One process-wide instance, active
// between activate and deactivate; the engine calls it through AbstractTriggerManager.
#pragma once

#include "io/trigger_lookup_entry.h"

#include "model/date_time_mask.h"
#include "model/trigger_action_type.h"

#include "components/lx_engine/playback/abstract_trigger_manager.h"

#include "zelkor_core/date_time.h"

#include <boost/container/flat_map.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index_container.hpp>

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <utility>
#include <vector>

class IoModuleTriggerAccess;
class IoMTriggerData;
class Trigger;
class TriggerActionData;
class TriggerConditionData;
class TriggerData;
class TriggerEvent;
class TriggerScriptRunner;

namespace Archive {
class ArrayChangeSignal;
}

namespace ScriptApi {
class Variant;
}

class TriggerManager : public AbstractTriggerManager
{
public:
    static constexpr int typeCount = 42;
    static constexpr int dispatchAllowance = 20;
    // A tick takes no further event once its dispatches have run this long (half of the
    // engine's 60 ms tick); the rest wait, in order, for the next tick.
    static constexpr std::int64_t dispatchBudgetMicroseconds = 30 * 1000;
    // The microsecond clock of that budget; tests step their own.
    using Clock = std::int64_t (*)();
    void setClock(Clock clock) { m_clock = clock; }

    struct ById
    {
    };
    struct ByNumber
    {
    };
    struct ByName
    {
    };
    using Lookup = boost::multi_index_container<
        TriggerLookupEntry, boost::multi_index::indexed_by<
                                boost::multi_index::ordered_non_unique<
                                    boost::multi_index::tag<ById>,
                                    boost::multi_index::member<TriggerLookupEntry, std::uint32_t,
                                                               &TriggerLookupEntry::id>>,
                                boost::multi_index::ordered_non_unique<
                                    boost::multi_index::tag<ByNumber>,
                                    boost::multi_index::member<TriggerLookupEntry, std::int32_t,
                                                               &TriggerLookupEntry::number>>,
                                boost::multi_index::ordered_non_unique<
                                    boost::multi_index::tag<ByName>,
                                    boost::multi_index::member<TriggerLookupEntry, QString,
                                                               &TriggerLookupEntry::name>>>>;

    // A trigger filed for dispatch, with the committed version that the last filing saw (every
    // committed edit files it again). The key pairs the order key (the trigger's place in the
    // user-number index, +infinity when absent) with the id, so that equal order keys keep
    // every trigger.
    struct IndexEntry
    {
        std::uint32_t triggerId = 0;
        double orderKey = 0;
        std::int32_t storedType = 0;
        std::shared_ptr<const Trigger> trigger;
    };
    using IndexKey = std::pair<double, std::uint32_t>;
    // Kept flat: dispatch walks a type's triggers in one pass over contiguous entries.
    using TypeMap = boost::container::flat_map<IndexKey, IndexEntry>;

    // Where the astronomical and lunar masks take their times: the local date and time now,
    // today's time of a sun event (kinds 0, 1, 3-6) and the next lunar event of a kind. Tests
    // replace the default (the sun calculator and the lunar module).
    struct AstronomySource
    {
        std::function<DateTime()> now;
        std::function<DateTime(int kind, const DateTime& today)> sunEvent;
        std::function<DateTime(int kind)> nextLunarEvent;
    };

    static TriggerManager& instance();

    void activate();
    void deactivate();

    // AbstractTriggerManager.
    void processEvents(bool startupTimeTriggers) override;
    void notifyStartup() override;
    void notifyTimelineStarted(int timeline, int lateness, std::uint8_t loop) override;
    void notifyTimelineReleased(int timeline, int lateness, std::uint8_t loop) override;
    void notifyTimelineFlag(int timeline, std::int16_t flag, std::int64_t time) override;
    void notifyTimelineEnded(int timeline, int lateness) override;
    void notifyTimelineEndedAfter(int timeline, int lateness,
                                  const std::function<void()>& settle) override;
    void notifySceneStarted(int scene, int lateness) override;
    void notifySceneReleased(int scene, int lateness) override;
    void onTimelinePausedChanged(int timeline) override;
    void forwardDaliOutput(const DaliMacro& command) override;
    TimecodePosition timecodePosition(int bus) const override;
    std::uint8_t timecodeState(int bus) const override;
    std::uint8_t audioLevel(int bus, int band, int channel, bool peak) const override;

    void notifyLiveVideoSignal(std::uint8_t state);
    void enqueueTrigger(int triggerId, bool testConditions, bool propagate);
    void enqueueTrigger(int triggerId, const std::vector<ScriptApi::Variant>& variables,
                        bool testConditions, bool propagate);
    void enqueueTrigger(int triggerId, const ScriptApi::Variant& value, bool testConditions,
                        bool propagate);
    void enqueueTrigger(int triggerId, std::uint16_t source,
                        const std::vector<ScriptApi::Variant>& variables, bool testConditions,
                        bool propagate);
    // Appends the event or merges it into a waiting one; after a merge `event` still holds it
    // and the caller returns it to the pool.
    void enqueueEvent(std::unique_ptr<TriggerEvent>& event);
    // Events waiting for a tick.
    std::size_t queuedEvents() const;
    // The bytes of text that the captured variables of the waiting events hold; scripts may
    // queue no more than `queuedTextLimit` of them (the script state's 8192 KB).
    static constexpr std::size_t queuedTextLimit = std::size_t(8192) * 1024;
    // The events that may wait at once; beyond them the oldest is dropped, with one log line
    // for each burst of drops (a burst ends when the queue is down to half of it).
    static constexpr std::size_t queueLimit = 65536;
    std::size_t queuedTextBytes() const { return m_queuedTextBytes.load(); }

    void dispatch(TriggerEvent& event, bool startupTimeTriggers);
    bool checkConditions(const Trigger& trigger, const TriggerEvent& event);
    // Runs the trigger's actions in list order.
    void doActions(const Trigger& trigger, TriggerEvent& event, bool startupTimeTriggers);
    // One DALI command action: captured variables fill in its address and values, and the
    // command goes to live output when that admits its address.
    void doDaliAction(const TriggerEvent& event, TriggerActionType type,
                      const TriggerActionData& data);

    // -1 when no trigger has it.
    std::int32_t findTriggerByNumber(int number) const;
    std::int32_t findTriggerByName(const QString& name) const;

    void onTriggersChanged(const Archive::ArrayChangeSignal& signal);
    bool matchesDateTime(const Trigger& trigger, const DateTime& moment) const;

    bool multiController() const { return m_multiController; }

    void setScriptRunner(TriggerScriptRunner* runner) { m_scriptRunner = runner; }
    TriggerScriptRunner* scriptRunner() const { return m_scriptRunner; }
    void setIoModuleTriggerAccess(IoModuleTriggerAccess* access) { m_ioModuleAccess = access; }
    IoModuleTriggerAccess* ioModuleTriggerAccess() const { return m_ioModuleAccess; }
    // An empty source restores the default.
    void setAstronomySource(AstronomySource source);

private:
    TriggerManager();
    ~TriggerManager() override;
    TriggerManager(const TriggerManager&) = delete;
    TriggerManager& operator=(const TriggerManager&) = delete;

    // Shared hold of indexLock, taken once per thread however deeply the thread nests.
    class SharedHold
    {
    public:
        explicit SharedHold(const TriggerManager& manager);
        ~SharedHold();

    private:
        const TriggerManager& m_manager;
    };

    void queueEvent(std::unique_ptr<TriggerEvent> event);
    std::unique_ptr<TriggerEvent> makeEvent(std::int32_t type, std::int64_t time) const;
    void enqueueTargeted(int triggerId, std::uint16_t* source,
                         const std::vector<ScriptApi::Variant>* variables, bool testConditions,
                         bool propagate);
    void dispatchIoModuleEvent(TriggerEvent& event, bool startupTimeTriggers);
    // Walks one map in key order; false when a consuming trigger stopped the walk.
    void walk(const TypeMap& map, TriggerEvent& event, bool startupTimeTriggers);
    void file(std::shared_ptr<const Trigger> trigger, std::uint32_t id, double orderKey);
    void unfile(const TriggerData& data, std::uint32_t id, double* orderKey);
    void computeMasks();
    DateTimeMask astronomicalMask(const TriggerData& data) const;
    DateTimeMask lunarMask(const TriggerData& data) const;
    static double orderKeyOf(std::uint32_t triggerId);
    static TriggerLookupEntry lookupEntryOf(std::uint32_t id, const Trigger& trigger);

    bool evaluateCondition(const Trigger& trigger, std::uint32_t conditionId,
                           const TriggerConditionData& data, bool negate,
                           const TriggerEvent& event);
    bool evaluateTimelineRunning(const TriggerConditionData& data, bool negate);
    bool evaluateTimelineOnstage(const TriggerConditionData& data, bool negate);
    bool evaluateSceneOnstage(const TriggerConditionData& data, bool negate);
    bool evaluateScript(const Trigger& trigger, std::uint32_t conditionId,
                        const TriggerConditionData& data, bool negate, const TriggerEvent& event);
    bool evaluateIoModule(const TriggerConditionData& data, bool negate, const TriggerEvent& event);

    mutable std::mutex m_queueMutex;
    // Text bytes of the queued events' variables; changed under m_queueMutex.
    std::atomic<std::size_t> m_queuedTextBytes{0};
    // Appends under m_queueMutex, dropping the oldest event when the queue is full; true when
    // this starts a burst of drops (the caller logs it once the lock is released).
    bool appendLocked(std::unique_ptr<TriggerEvent> event);
    void logDrops();
    // Drops were logged and the queue has not been down to half its bound since.
    bool m_dropping = false;
    // Taken from the front as it is filled at the back.
    std::deque<std::unique_ptr<TriggerEvent>> m_queue;
    Lookup m_lookup;
    mutable std::shared_mutex m_indexLock;
    std::array<TypeMap, typeCount> m_typeIndex;
    // Sparse: keyed by the IO-module type id of the triggers.
    std::map<std::uint16_t, TypeMap> m_ioModuleIndex;
    std::map<std::uint32_t, DateTimeMask> m_computedMasks;
    bool m_multiController = false;

    std::atomic<TriggerScriptRunner*> m_scriptRunner{nullptr};
    Clock m_clock;
    std::atomic<IoModuleTriggerAccess*> m_ioModuleAccess{nullptr};
    AstronomySource m_astronomy;
};
