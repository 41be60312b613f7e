// The look side of PlaybackBase: a look's release lists, elements and DALI targets turned into
// play elements on the parameters of the fixture elements they address.
#include "components/lx_engine/playback/abstract_play_element_factory.h"
#include "components/lx_engine/playback/add_look_data.h"
#include "components/lx_engine/playback/element_skew.h"
#include "components/lx_engine/playback/engine_capacities.h"
#include "components/lx_engine/playback/flicker_ltp_play_el.h"
#include "components/lx_engine/playback/frame_array_reader.h"
#include "components/lx_engine/playback/ltp_play_el.h"
#include "components/lx_engine/playback/override_data.h"
#include "components/lx_engine/playback/play_fix_element.h"
#include "components/lx_engine/playback/play_param.h"
#include "components/lx_engine/playback/playback_base.h"
#include "components/lx_engine/playback/playback_engine.h"
#include "components/lx_engine/playback/text_ltp_play_el.h"
#include "components/lx_engine/playback/text_transparency_ltp_play_el.h"
#include "components/lx_engine/playback/transparency_ltp_play_el.h"

#include "model/dali_el.h"
#include "model/parameter.h"
#include "model/pixel_matrix.h"
#include "model/programming/frame_array.h"
#include "model/programming/look.h"
#include "model/programming/static_scene.h"

#include "protocols/dali_fade_times.h"

#include "archive/database.h"
#include "archive/object_access.h"

#include "zelkor_core/assertions.h"
#include "zelkor_core/debug_print.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <iterator>
#include <new>
#include <set>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

constexpr std::uint16_t noFixtureElement = 0xFFFF;
// Nested static-scene references deeper than this are refused (a cycle or corrupt data).
constexpr std::size_t maxReferenceDepth = 16;

// A committed object of the engine's project; null without a project.
template <class T> Archive::ConstObjectPtr<T> committedLookObject(std::uint32_t id)
{
    if (Archive::Database::find(0) == nullptr)
        return {};
    return Archive::findObject<T>(id);
}

// Corrupt look elements are passed over; each kind of fault is reported once per run.
enum class LookFault { UnknownKind, ElementBeyondTable, ReferenceCycle, Count };

void reportLookFault(LookFault fault, unsigned value)
{
    static std::atomic<bool> reported[std::size_t(LookFault::Count)] = {};
    if (reported[std::size_t(fault)].exchange(true))
        return;
    switch (fault) {
    case LookFault::UnknownKind:
        _gDebugPrint("Skipping look element of unknown kind %u\n", value);
        break;
    case LookFault::ElementBeyondTable:
        _gDebugPrint("Skipping look element of fixture element %u beyond the table\n", value);
        break;
    case LookFault::ReferenceCycle:
        _gDebugPrint("Skipping reference to static scene %u inside its own look\n", value);
        break;
    case LookFault::Count:
        break;
    }
}

std::optional<std::uint8_t> daliFadeCodeOf(std::int32_t fade)
{
    if (fade == PlaybackBase::ownFade)
        return std::nullopt;
    return std::uint8_t(daliFadeTimeCode(fade));
}

// A level element whose start a look plan keeps takes it from there.
template <class El>
void initialiseLookElement(El& element, const Lkel& e, const PlayParam& param,
                           const AddLookData& data)
{
    if constexpr (std::is_same_v<El, LtpPlayEl<std::uint8_t>> ||
                  std::is_same_v<El, LtpPlayEl<std::uint16_t>>) {
        if (data.levelStart != nullptr) {
            element.initialise(e, param, data, *data.levelStart);
            return;
        }
    }
    element.initialise(e, param, data);
}

template <class El>
std::unique_ptr<PlayEl> makeLookElement(PlaybackBase& playback, std::uint32_t id, const Lkel& e,
                                        const PlayParam& param, const AddLookData& data)
{
    auto element = std::make_unique<El>(playback, id, &playback.fxTimer);
    initialiseLookElement(*element, e, param, data);
    return element;
}

// A replacing add whose element takes the list place of one of the same class of its playback
// (a timeline's loop point restarting its first look): the new element is made in the old
// one's storage, which spares the pool, and the list stays as it is. False: nothing done.
template <class El>
bool renewLookElement(PlaybackBase& playback, std::uint32_t id, const Lkel& e, PlayParam& param,
                      const AddLookData& data)
{
    PlayParamBase::Renewal renewal;
    PlayEl* old =
        param.findRenewable(playback, std::uint16_t(id & 0xFFFF), std::uint16_t(id >> 16), renewal);
    if (old == nullptr || typeid(*old) != typeid(El))
        return false;
    param.beginRenewal(playback, renewal, data.runPlaced);
    El* storage = static_cast<El*>(old);
    if constexpr (std::is_same_v<El, LtpPlayEl<std::uint8_t>> ||
                  std::is_same_v<El, LtpPlayEl<std::uint16_t>>) {
        // A level element with a kept start is set anew in place.
        if (data.levelStart != nullptr && storage->restart(id, e, data, *data.levelStart)) {
            param.endRenewal(renewal, *storage);
            return true;
        }
    }
    // Of class El, as tested above: no virtual call.
    storage->El::~El();
    El* element = ::new (static_cast<void*>(storage)) El(playback, id, &playback.fxTimer);
    initialiseLookElement(*element, e, param, data);
    param.endRenewal(renewal, *element);
    return true;
}

// A planned level element renewed as renewLookElement renews it in the common case: the
// playback's own element of the key leads the parameter's list, it is of the entry's class, and
// its kept start serves (moved to another phase of the effect offset and to another start kind as
// initialise moves it, the element is what the remake from the kept start would make). False:
// nothing done.
template <class T>
inline bool renewPlannedLevel(PlaybackBase& playback, LookPlan& plan, LookPlanEntry& entry,
                              std::uint32_t id, const AddLookData& data)
{
    PlayParam& param = *entry.param;
    if (param.elements.empty() || param.elements.playbackAt(0) != &playback)
        return false;
    PlayEl* const old = param.elements[0].get();
    const LevelElementStart& shared = plan.starts[entry.start];
    if (old->elementKey != entry.elementKey || typeid(*old) != typeid(LtpPlayEl<T>) ||
        !LtpPlayEl<T>::keptStartServes(data, shared))
        return false;
    // beginRenewal at the first place, the run's fixture element recorded in the placements.
    // The element keeps its storage. Of the three fields beginRenewal clears, the owner and the
    // walk marker are read before the next walk; the delayed element is set anew by that walk
    // before anything reads it, so it is left as it is.
    if (param.ownerElement == old)
        param.ownerElement = nullptr;
    if (param.currentElement == old)
        param.currentElement = nullptr;
    auto& element = *static_cast<LtpPlayEl<T>*>(old);
    const std::int32_t start = data.time + data.elementDelay;
    if (LtpPlayEl<T>::keptStartHolds(data, shared)) {
        // Mostly the start holds as it is, shared with the look's other elements.
        element.restartFrom(id, entry.value, start, data.elementFade, shared);
        element.offset = entry.timingOffset;
    } else {
        LevelElementStart& kept = plan.startOf(entry);
        LtpPlayEl<T>::followPhase(*entry.element, data, kept);
        element.restartFrom(id, entry.value, start, data.elementFade, kept);
        element.followKind(*entry.element, param, data, kept);
        plan.keepStart(entry);
    }
    param.endRenewal(PlayParamBase::Renewal{}, element);
    return true;
}

std::uint64_t startHash(const LevelElementStart& start)
{
    const FxTiming& t = start.timing;
    std::uint64_t h = std::uint64_t(start.fxTable) | std::uint64_t(start.fxSize) << 16 |
                      std::uint64_t(start.pathAndState) << 32 | std::uint64_t(start.flags) << 40 |
                      std::uint64_t(start.change) << 48 | std::uint64_t(start.valid) << 56 |
                      std::uint64_t(start.anyChange) << 57 | std::uint64_t(start.effect) << 58;
    for (const std::uint64_t v :
         {std::uint64_t(std::uint32_t(start.phase)), std::uint64_t(std::uint32_t(t.period)),
          std::uint64_t(std::uint32_t(t.offset)), std::uint64_t(std::uint32_t(t.activeFraction)),
          std::uint64_t(t.lastHalf) | std::uint64_t(t.shotsLeft) << 16 |
              std::uint64_t(t.direction) << 24 | std::uint64_t(t.style) << 32 |
              std::uint64_t(t.lookup) << 48})
        h = (h ^ v) * 0x9E3779B97F4A7C15ULL;
    return h ^ (h >> 29);
}

template <template <class> class El>
bool renewLookElementOfWidth(PlaybackBase& playback, std::uint32_t id, const Lkel& e,
                             PlayParam& param, const AddLookData& data)
{
    if (param.is16Bit())
        return renewLookElement<El<std::uint16_t>>(playback, id, e, param, data);
    return renewLookElement<El<std::uint8_t>>(playback, id, e, param, data);
}

template <template <class> class El>
std::unique_ptr<PlayEl> makeLookElementOfWidth(PlaybackBase& playback, std::uint32_t id,
                                               const Lkel& e, const PlayParam& param,
                                               const AddLookData& data)
{
    if (param.is16Bit())
        return makeLookElement<El<std::uint16_t>>(playback, id, e, param, data);
    return makeLookElement<El<std::uint8_t>>(playback, id, e, param, data);
}

// The part of an override that sets the function, or null (the override sets only intensity,
// colour and colour temperature).
std::int32_t* overridePart(UserApi::OverrideData& values, std::uint32_t function)
{
    switch (function) {
    case PlayFixElement::Intensity:
        return &values.intensity;
    case PlayFixElement::Cyan:
        return &values.red;
    case PlayFixElement::Magenta:
        return &values.green;
    case PlayFixElement::Yellow:
        return &values.blue;
    case PlayFixElement::ColourTemperature:
        return &values.temperature;
    default:
        return nullptr;
    }
}

} // namespace

std::uint32_t LevelElementStarts::addOther(const LevelElementStart& start)
{
    const std::uint64_t hash = startHash(start);
    const auto [first, end] = m_byHash.equal_range(hash);
    for (auto it = first; it != end; ++it) {
        if (m_starts[it->second] == start)
            return m_last = it->second;
    }
    m_last = std::uint32_t(m_starts.size());
    m_starts.push_back(start);
    m_byHash.emplace(hash, m_last);
    return m_last;
}

void LookPlan::findCoveredFixtures()
{
    coveredFixtures.clear();
    std::vector<const PlayParamBase*> params;
    for (std::size_t run = 0; run < runs.size(); ++run) {
        PlayFixElement* const fixture = runs[run].fixture;
        const std::size_t end = run + 1 < runs.size() ? runs[run + 1].firstEntry : entries.size();
        if (fixture == nullptr || end - runs[run].firstEntry != fixture->params.size()) {
            coveredFixtures.clear();
            return;
        }
        params.clear();
        for (std::size_t i = runs[run].firstEntry; i < end; ++i)
            params.push_back(entries[i].param);
        std::sort(params.begin(), params.end(), std::less<const PlayParamBase*>());
        const bool whole =
            std::adjacent_find(params.begin(), params.end()) == params.end() &&
            std::all_of(params.begin(), params.end(), [fixture](const PlayParamBase* param) {
                return param->owningElement == fixture;
            });
        if (!whole) {
            coveredFixtures.clear();
            return;
        }
        coveredFixtures.push_back(fixture);
    }
    std::sort(coveredFixtures.begin(), coveredFixtures.end(), std::less<const PlayFixElement*>());
    if (std::adjacent_find(coveredFixtures.begin(), coveredFixtures.end()) != coveredFixtures.end())
        coveredFixtures.clear();
}

void LevelElementStarts::clear()
{
    m_starts.clear();
    m_byHash.clear();
    m_last = 0;
}

void LevelElementStarts::compact(std::vector<LookPlanEntry>& entries)
{
    LevelElementStarts kept;
    for (LookPlanEntry& entry : entries)
        entry.start = kept.add(m_starts[entry.start]);
    *this = std::move(kept);
}

std::uint16_t PlaybackBase::defaultRangeValue(const PlayParamBase& param, std::int64_t fraction)
{
    const ParamRange* range = param.info ? param.info->defaultRange() : nullptr;
    if (!range)
        return 0;
    return range->valueOf(std::uint32_t(std::clamp<std::int64_t>(fraction, 0, 0x10000)));
}

std::int32_t PlaybackBase::defaultRangeFraction(const PlayParamBase& param, std::uint16_t value)
{
    const ParamRange* range = param.info ? param.info->defaultRange() : nullptr;
    return range ? std::int32_t(range->fractionOf(value)) : 0;
}

std::uint16_t PlaybackBase::runningEffectTable(const PlayParamBase& param)
{
    return param.currentElement != nullptr ? param.currentElement->runningFxTable() : 0;
}

void PlaybackBase::addLook(const Look& look, std::int32_t lookTime, std::int32_t cueIndex,
                           std::int32_t fade, bool replace, bool restartTimer, LookPlan* plan)
{
    AddLookData data;
    data.look = &look;
    data.cueIndex = cueIndex;
    data.fade = fade;
    data.replace = replace;
    data.elementFade = fade;
    if (restartTimer) {
        const auto found = std::find_if(timers.begin(), timers.end(),
                                        [cueIndex](const auto& t) { return t->key == cueIndex; });
        if (found != timers.end()) {
            (*found)->start = lookTime;
            data.timer = found->get();
        }
    }
    data.time = timeSource() == 1 ? position.load() : lookTime;
    data.fxOffset =
        std::int32_t((isRealTime() ? m_engine.getNow() : lookTime) - std::int64_t(fxTimer.start));

    const std::uint64_t layout = PlayParamBase::layoutCount();
    const std::uint64_t table = m_engine.playFixElements().generation();
    const bool planHolds = plan != nullptr && plan->look == &look && plan->layoutCount == layout &&
                           plan->tableGeneration == table && plan->mask == elementMask &&
                           (!elementMask || plan->maskBits == *elementMask);
    // Held releases of a loop point wait for this look where it only releases keys (the last
    // cue's, held too) or is the restart's, added from a plan that reaches its fixture elements
    // whole and adding nothing else; else they are made first.
    if (heldReleases.holding && !elementMask && look.daliEls.empty()) {
        const bool releasesOnly = look.lkels.empty() && !heldReleases.ended;
        const bool restart =
            planHolds && plan->usable && !plan->coveredFixtures.empty() && look.releaseMap.empty();
        if (!releasesOnly && !restart)
            m_engine.endHeldReleases(*this);
    } else if (heldReleases.holding) {
        m_engine.endHeldReleases(*this);
    }

    releaseLookLists(look, lookTime);

    if (planHolds && plan->usable) {
        addPlannedLook(*plan, data);
    } else {
        // A look found unusable is not recorded again while its plan holds.
        if (plan != nullptr && !planHolds) {
            plan->look = &look;
            plan->layoutCount = layout;
            plan->tableGeneration = table;
            plan->mask = elementMask;
            plan->maskBits = elementMask ? *elementMask : bitvector();
            plan->usable = true;
            plan->clear();
            data.recording = plan;
        }
        addLookElements(look, fade, data);
        if (plan != nullptr && !planHolds && plan->usable) {
            plan->findCoveredFixtures();
            plan->starts.reserveForChanges();
        }
    }

    if (!look.daliEls.empty())
        addDaliLook(look.daliEls, fade);
    if (elementMask)
        completeMask(look, fade);
    ++lookCounter;
}

void PlaybackBase::addPlannedLook(LookPlan& plan, AddLookData& data)
{
    // As addLookElements makes them: the same parameters, each fixture element's run begun as
    // beginFixtureElement begins it, and no hue tables to complete.
    // Each run's fixture element is recorded in the placements once, as its first element
    // would record it: the renewals then leave the parameters' owner fields unread. The steps
    // of startLkel are taken from what the entry holds of its look element; mostly the element
    // is renewed in place (renewPlannedLevel), else it takes addLevelLkel's path.
    data.runPlaced = true;
    const bool ownTimes = data.fade == ownFade;
    // Held releases reach the entries of a plan whose runs cover their fixture elements (the
    // key releases' own look, with no entries, leaves them held).
    const bool held = heldReleases.holding && !plan.entries.empty();
    if (held)
        heldReleases.sortKeys();
    const std::uint32_t instance = std::uint32_t(lookCounter) << 16;
    const std::size_t entryCount = plan.entries.size();
    // Each entry's renewal reads its parameter, then (where the channel holds more than two
    // elements, as it does under the scenes of spaces) the list's heap block: dependent loads of
    // lines the tick's walk has mostly pushed out of the nearer caches, the block fetched ahead
    // once the parameter has arrived.
    constexpr std::size_t paramAhead = 24;
    constexpr std::size_t blockAhead = 16;
    for (std::size_t i = 0; i < std::min(paramAhead, entryCount); ++i)
        __builtin_prefetch(&plan.entries[i].param->elements, 1);
    // Each run begins with its fixture element's placement list and the start kind from its
    // first look element and the output of its parameter: lines of their own, which the run
    // would wait for at its first entry. The list's header, the look element and the output are
    // fetched two runs ahead, the list's data (its address read from the header fetched before)
    // one run ahead.
    const std::size_t runCount = plan.runs.size();
    std::size_t fetched = 0;
    // Every entry belongs to a run: the first entry begins one.
    for (std::size_t run = 0; run < runCount; ++run) {
        for (; fetched < std::min(run + 3, runCount); ++fetched) {
            const LookPlanRun& ahead = plan.runs[fetched];
            if (ahead.fixture != nullptr) {
                const auto* header = reinterpret_cast<const char*>(&ahead.fixture->placedBy);
                __builtin_prefetch(header);
                __builtin_prefetch(header + sizeof(ahead.fixture->placedBy) - 1);
            }
            const LookPlanEntry& first = plan.entries[ahead.firstEntry];
            __builtin_prefetch(first.element);
            __builtin_prefetch(&first.param->output);
        }
        if (run + 1 < runCount && plan.runs[run + 1].fixture != nullptr)
            __builtin_prefetch(plan.runs[run + 1].fixture->placedBy.data());
        const LookPlanRun& begun = plan.runs[run];
        startFixtureRun(begun.fixtureElementId, begun.fixture, data);
        placements.add(begun.fixture);
        const std::size_t end = run + 1 < runCount ? plan.runs[run + 1].firstEntry : entryCount;
        for (std::size_t i = begun.firstEntry; i < end; ++i) {
            if (i + paramAhead < entryCount)
                __builtin_prefetch(&plan.entries[i + paramAhead].param->elements, 1);
            if (i + blockAhead < entryCount)
                plan.entries[i + blockAhead].param->elements.prefetchBlock();
            LookPlanEntry& entry = plan.entries[i];
            PlayParam& param = *entry.param;
            // With releases held, a channel whose only element is the playback's own receives
            // them only if it is not renewed in place (the releases change nothing the renewal
            // or the start kind reads); any other channel receives them first, as it would have.
            const bool sole =
                held && param.elements.size() == 1 && param.elements.playbackAt(0) == this;
            if (held && !sole)
                applyHeldReleases(*begun.fixture, param.functionId, param, true);
            if (entry.intensity)
                startIntensity(*entry.element, param, data);
            if (ownTimes) {
                data.elementFade = entry.fadeTime;
                data.elementDelay = entry.delayTime;
            }
            const std::uint32_t id = instance | entry.elementKey;
            if (data.replace &&
                (entry.wide ? renewPlannedLevel<std::uint16_t>(*this, plan, entry, id, data)
                            : renewPlannedLevel<std::uint8_t>(*this, plan, entry, id, data)))
                continue;
            if (sole)
                applyHeldReleases(*begun.fixture, param.functionId, param, true);
            data.levelStart = &plan.startOf(entry);
            addLevelLkel(*entry.element, param, id, data);
            plan.keepStart(entry);
        }
    }
    data.levelStart = nullptr;
    data.runPlaced = false;
    // The channels the restart did not reach receive the held releases now.
    if (held)
        m_engine.endHeldReleases(*this, &plan);
    // Starts left behind by changed ones are dropped once they outnumber the entries.
    if (plan.starts.size() > 2 * entryCount + 16)
        plan.starts.compact(plan.entries);
}

void PlaybackBase::addLookElements(const Look& look, std::int32_t fade, AddLookData& data)
{
    // Only looks of plain level elements are planned.
    const auto unplanned = [&data] {
        if (data.recording != nullptr)
            data.recording->usable = false;
    };
    for (const Lkel& element : look.lkels) {
        const std::uint16_t f = element.getElementId();
        const LkelType type = element.getType();
        if (type == LKEL_REFERENCE && f == noFixtureElement) {
            unplanned();
            // The DALI part of a static scene.
            const auto scene = committedLookObject<StaticScene>(element.valueBits());
            if (scene) {
                for (const auto& [fixtureElementId, targets] : scene->look().daliEls)
                    addDaliTargets(std::int32_t(fixtureElementId), targets, daliFadeCodeOf(fade));
            }
            continue;
        }
        if (type == LKEL_PIXEL_MATRIX) {
            unplanned();
            // Its element field holds the skew angle; the pixels are masked one by one.
            addPixelMatrix(element, data);
            data.fixtureElementId = -1;
            continue;
        }
        if (f != noFixtureElement && f >= Pendax::MAX_FIXTUREELEMENT_OBJECTS) {
            unplanned();
            reportLookFault(LookFault::ElementBeyondTable, f);
            continue;
        }
        if (elementMask && !Zelkor::testBit(*elementMask, f)) {
            unplanned();
            _gDebugPrint("Skipping lkel for fixelId %d\n", int(f));
            continue;
        }
        if (type == LKEL_VIDEO) {
            unplanned();
            addRecording(element, data);
        } else {
            addLkel(element, data);
        }
    }
    endFixtureElement(data);
    data.recording = nullptr;
}

void PlaybackBase::addDaliLook(const std::map<std::uint32_t, DaliEl>& targets, std::int32_t fade)
{
    for (const auto& [fixtureElementId, values] : targets)
        addDaliTargets(std::int32_t(fixtureElementId), values, daliFadeCodeOf(fade));
}

std::size_t PlaybackBase::keyReleaseCount(const Look& look)
{
    std::size_t count = 0;
    for (const auto& [elementKey, byFade] : look.releaseMap)
        for (const auto& [releaseFade, runs] : byFade)
            for (const MaskRun& run : runs)
                count += run.bits.count();
    return count;
}

void PlaybackBase::releaseLookLists(const Look& look, std::int32_t lookTime)
{
    // The released functions: intensity, the three colours and the colour temperature, which
    // follow one another.
    static_assert(PlayFixElement::Intensity == 0 && PlayFixElement::Cyan == 1 &&
                  PlayFixElement::Magenta == 2 && PlayFixElement::Yellow == 3 &&
                  PlayFixElement::ColourTemperature == 4);
    // Held at a loop point until the end release: kept for each fixture element.
    HeldReleases& held = heldReleases;
    if (held.holding && held.ended && !look.releaseMap.empty())
        m_engine.endHeldReleases(*this);
    const bool keep = held.holding;
    for (const auto& [elementKey, byFade] : look.releaseMap) {
        for (const auto& [releaseFade, runs] : byFade) {
            for (const MaskRun& run : runs) {
                for (const std::size_t bit : Zelkor::setBitIds(run.bits)) {
                    const std::int64_t f = std::int64_t(run.bitOffset) + std::int64_t(bit);
                    if (elementMask && !Zelkor::testBit(*elementMask, std::size_t(f))) {
                        _gDebugPrint("Skipping release lkel for fixelId %d\n", int(f));
                        continue;
                    }
                    PlayFixElement* fixture = m_engine.playFixElement(f);
                    if (!fixture)
                        continue;
                    if (keep) {
                        held.keys.push_back(HeldReleases::KeyRelease{
                            fixture, std::uint16_t(elementKey), lookTime, releaseFade});
                        held.keysSorted = false;
                        continue;
                    }
                    // The parameters lie in function order: those released come first.
                    for (auto& [function, param] : fixture->params) {
                        if (function > PlayFixElement::ColourTemperature)
                            break;
                        param->releaseElementKey(*this, lookTime, std::uint16_t(elementKey),
                                                 releaseFade);
                    }
                }
            }
        }
    }
}

void PlaybackBase::applyHeldReleases(PlayFixElement& fixture, std::uint32_t function,
                                     PlayParamBase& param, bool withEnd)
{
    const HeldReleases& held = heldReleases;
    if (function <= PlayFixElement::ColourTemperature) {
        const auto first = std::lower_bound(
            held.keys.begin(), held.keys.end(), &fixture,
            [](const HeldReleases::KeyRelease& key, const PlayFixElement* element) {
                return std::less<const PlayFixElement*>()(key.fixture, element);
            });
        for (auto it = first; it != held.keys.end() && it->fixture == &fixture; ++it)
            param.releaseElementKey(*this, it->time, it->elementKey, it->fade);
    }
    if (withEnd && held.ended)
        param.releasePlayback(*this, held.endTime, held.endFade);
}

void PlaybackBase::completeMask(const Look& look, std::int32_t fade)
{
    // A look given its own fade completes the mask with the look's fade time.
    const std::int32_t completionFade = fade == ownFade ? look.getFadeTime() : fade;
    // The masked fixture elements lie apart in memory: each is fetched four ahead of its
    // completion and its parameter table three ahead; its parameters and their list blocks are
    // fetched ahead as its parameters are visited.
    std::vector<std::pair<std::int32_t, PlayFixElement*>> masked;
    masked.reserve(elementMask->count());
    for (const std::size_t f : Zelkor::setBitIds(*elementMask))
        if (PlayFixElement* fixture = m_engine.playFixElement(std::int64_t(f)))
            masked.emplace_back(std::int32_t(f), fixture);
    const std::size_t count = masked.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + 4 < count)
            __builtin_prefetch(&masked[i + 4].second->params);
        if (i + 3 < count) {
            const PlayFixElement::ParamMap& params = masked[i + 3].second->params;
            const auto* table = reinterpret_cast<const char*>(&*params.begin());
            const std::size_t bytes = params.size() * sizeof(*params.begin());
            for (std::size_t at = 0; at < bytes; at += 64)
                __builtin_prefetch(table + at);
        }
        const std::int32_t f = masked[i].first;
        PlayFixElement* const fixture = masked[i].second;
        bool incomplete = false;
        // The override that completes the colour: -3 (the default) for the parts the look left
        // alone, -1 for those it set, whose elements stay.
        UserApi::OverrideData defaults;
        std::uint32_t clearFunctions = 0;
        ColourCompletion parts;
        fixture->forEachParamFetchingAhead([&](std::uint32_t function, PlayParamBase& p) {
            PlayParamBase* const param = &p;
            const bool colourFunction =
                function <= PlayFixElement::White ||
                (function >= PlayFixElement::WarmWhite && function <= PlayFixElement::Brightness);
            if (colourFunction) {
                if (std::int32_t* const part = overridePart(defaults, function)) {
                    std::size_t place = 0;
                    const PlayParamBase::Presence presence = param->presenceAndPlace(*this, place);
                    if (presence != PlayParamBase::Presence::Placed) {
                        *part = -3;
                        incomplete = true;
                        parts.params[function] = param;
                        if (presence == PlayParamBase::Presence::Clear) {
                            clearFunctions |= 1u << function;
                            parts.clear |= 1u << function;
                            parts.places[function] = place;
                        } else {
                            parts.absent |= 1u << function;
                        }
                    }
                } else if (!incomplete) {
                    incomplete = !param->hasPlaybackElement(*this);
                }
            } else if (!param->isHueTable() && !param->elements.empty()) {
                std::size_t place = 0;
                const PlayParamBase::Presence presence = param->presenceAndPlace(*this, place);
                const std::uint16_t level = param->info ? param->info->defaultValue : 0;
                // Made in the playback's completion storage.
                if (presence == PlayParamBase::Presence::Clear) {
                    if (const PlayParam* playParam = param->asPlayParam())
                        param->addToClearListAt(place,
                                                makeCompletionElement(level, completionFade, 0,
                                                                      IntensityChange::LevelToLevel,
                                                                      *fixture, *playParam));
                } else if (presence == PlayParamBase::Presence::Absent) {
                    addLevelElement(level, completionFade, 0, IntensityChange::LevelToLevel,
                                    *fixture, *param, false, true);
                }
            }
        });
        if (!incomplete)
            continue;
        // Hue-table emitters take setOverride's own steps.
        if (fixture->hasFlag(PlayFixElement::HueTables))
            setOverride(std::int32_t(f), completionFade, 0, defaults, nullptr, clearFunctions,
                        true);
        else
            completeColour(*fixture, completionFade, parts);
    }
}

void PlaybackBase::startOverrideLook(const Look& look, std::int32_t fade)
{
    addLook(look, position, -1, fade, false, false);
}

bool PlaybackBase::beginFixtureElement(std::int32_t fixtureElementId, AddLookData& data)
{
    if (fixtureElementId == data.fixtureElementId)
        return data.fixture != nullptr;
    endFixtureElement(data);
    startFixtureRun(fixtureElementId, m_engine.playFixElement(fixtureElementId), data);
    if (!data.fixture)
        return false;
    data.paramCursor = data.fixture->params.begin();
    return true;
}

void PlaybackBase::startFixtureRun(std::int32_t fixtureElementId, PlayFixElement* fixture,
                                   AddLookData& data)
{
    data.elementDelay = 0;
    data.intensityChange = IntensityChange::LevelToLevel;
    data.elementFade = data.fade;
    data.fixtureElementId = fixtureElementId;
    data.firstIntensity = true;
    data.frameIndex = -1;
    data.frameArray = {};
    data.elementId = 0;
    data.flicker = nullptr;
    data.hueTableFunctionSet = false;
    data.fixture = fixture;
    data.runStarted = true;
    // The completion of a fixture element with hue tables adds elements of its own.
    if (data.recording != nullptr && fixture != nullptr &&
        fixture->hasFlag(PlayFixElement::HueTables))
        data.recording->usable = false;
}

void PlaybackBase::endFixtureElement(AddLookData& data)
{
    if (data.fixtureElementId < 0 || !data.fixture || data.hueTableFunctionSet ||
        !data.fixture->hasFlag(PlayFixElement::HueTables))
        return;
    // Hue-table emitters the look leaves alone fade to 0.
    Lkel element;
    element.setElementId(std::uint16_t(data.fixtureElementId));
    element.setType(LKEL_LEVEL);
    element.setFadeTime(data.elementFade);
    element.setDelayTime(data.elementDelay);
    // The emitters may lie before elements already added: search them from the start.
    data.paramCursor = data.fixture->params.begin();
    for (const std::uint32_t function : data.fixture->hueTableFunctions()) {
        element.setParamIndex(std::uint8_t(function));
        addLkel(element, data);
    }
    data.hueTableFunctionSet = true;
}

void PlaybackBase::addLkel(const Lkel& element, AddLookData& data)
{
    // The elements of a look come fixture element by fixture element: mostly the same as before.
    const std::int32_t fixtureElementId = element.getElementId();
    if (fixtureElementId == data.fixtureElementId ? data.fixture == nullptr
                                                  : !beginFixtureElement(fixtureElementId, data))
        return;
    const LkelType type = element.getType();
    if (type == LKEL_REFERENCE) {
        if (data.recording != nullptr)
            data.recording->usable = false;
        addStaticSceneReference(element, data);
        return;
    }
    const std::uint32_t function = element.getParamIndex();
    PlayFixElement& fixture = *data.fixture;
    // Only a fixture element with hue tables reads the mark (endFixtureElement).
    if (fixture.hasFlag(PlayFixElement::HueTables) && fixture.model &&
        fixture.model->hasHueTable(function))
        data.hueTableFunctionSet = true;
    // Forward only: the look keeps a fixture element's elements in ascending function order. A
    // function the element lacks is passed over without losing the ones after it.
    auto& cursor = data.paramCursor;
    while (cursor != fixture.params.end() && cursor->first < function)
        ++cursor;
    if (cursor == fixture.params.end() || cursor->first != function)
        return;
    PlayParamBase& param = *cursor->second;
    if (data.recording != nullptr)
        recordLkel(element, param, data);
    addLkelOn(element, param, data);
    // The start the element recorded is taken into the plan's table.
    if (data.levelStart != nullptr)
        data.recording->keepStart(data.recording->entries.back());
    data.levelStart = nullptr;
}

void PlaybackBase::recordLkel(const Lkel& element, PlayParamBase& param, AddLookData& data)
{
    LookPlan& plan = *data.recording;
    PlayParam* playParam = param.asPlayParam();
    // Plain level elements of the look itself, outside references.
    if (element.getType() != LKEL_LEVEL || playParam == nullptr || data.elementId != 0) {
        plan.usable = false;
        return;
    }
    if (!plan.usable)
        return;
    LookPlanEntry entry;
    entry.param = playParam;
    entry.element = &element;
    entry.elementKey = element.getSourceNumber();
    entry.value = element.getValue();
    entry.fadeTime = element.getFadeTime();
    entry.delayTime = element.getDelayTime();
    entry.intensity = element.getParamIndex() == PlayFixElement::Intensity;
    entry.wide = playParam->is16Bit();
    if (data.runStarted) {
        plan.runs.push_back(
            LookPlanRun{std::uint32_t(plan.entries.size()), data.fixtureElementId, data.fixture});
        data.runStarted = false;
    }
    plan.entries.push_back(entry);
    plan.scratch = LevelElementStart{};
    data.levelStart = &plan.scratch;
}

void PlaybackBase::addLkelOn(const Lkel& element, PlayParamBase& param, AddLookData& data)
{
    addElementOfKind(element, param, startLkel(element, param, data), data);
}

void PlaybackBase::startIntensity(const Lkel& element, const PlayParamBase& param,
                                  AddLookData& data)
{
    const LkelType type = element.getType();
    if (type == LKEL_RELEASE && !data.firstIntensity)
        return;
    data.firstIntensity = false;
    std::uint32_t v = element.valueBits();
    if (type == LKEL_RELEASE || type == LKEL_FRAME_REF)
        v = 0;
    else if (type == LKEL_SEQUENCE_REF || type == LKEL_FLICKER || type == LKEL_PIXEL_MATRIX)
        v = 1;
    const std::uint32_t x = element.getFxSize() == 0 ? 0 : element.getFxMode();
    const std::uint16_t b = runningEffectTable(param);
    if (v == 0 && x == 0 && type != LKEL_TEXT)
        data.intensityChange = IntensityChange::DownToDark;
    else if (param.output == 0 && b == 0 && type != LKEL_TEXT)
        data.intensityChange = IntensityChange::UpFromDark;
    else
        data.intensityChange = IntensityChange::LevelToLevel;
}

inline std::uint32_t PlaybackBase::startLkel(const Lkel& element, const PlayParamBase& param,
                                             AddLookData& data)
{
    // Only an intensity element sets the start kind: the others take the few steps below.
    if (element.getParamIndex() == PlayFixElement::Intensity)
        startIntensity(element, param, data);
    if (data.fade == ownFade) {
        data.elementFade = element.getFadeTime();
        data.elementDelay = element.getDelayTime();
    }
    return data.elementId != 0 ? data.elementId
                               : (std::uint32_t(lookCounter) << 16) | element.getSourceNumber();
}

void PlaybackBase::addLevelLkel(const Lkel& element, PlayParam& param, std::uint32_t id,
                                AddLookData& data)
{
    if (data.replace && renewLookElementOfWidth<LtpPlayEl>(*this, id, element, param, data))
        return;
    param.addElement(makeLookElementOfWidth<LtpPlayEl>(*this, id, element, param, data),
                     data.replace);
}

void PlaybackBase::addElementOfKind(const Lkel& element, PlayParamBase& param, std::uint32_t id,
                                    AddLookData& data)
{
    const LkelType type = element.getType();
    if (type == LKEL_RELEASE) {
        param.releaseElementKey(*this, data.time, std::uint16_t(id & 0xFFFF), data.elementFade);
        return;
    }
    if (type == LKEL_LIVE_VIDEO) {
        _gDebugPrint("AddLkel failed for LiveVideoEl\n");
        return;
    }
    PlayParam* playParam = param.asPlayParam();
    if (!playParam)
        return;
    AbstractPlayElementFactory* factory = m_engine.playElementFactory();
    std::unique_ptr<PlayEl> made;
    switch (type) {
    case LKEL_LEVEL:
        addLevelLkel(element, *playParam, id, data);
        return;
    case LKEL_FRAME_REF:
        addFrameReference(element, param, id, data);
        return;
    case LKEL_SEQUENCE_REF: {
        const LookSequence* sequence = data.look ? data.look->sequenceFor(element) : nullptr;
        if (!sequence || !factory)
            return;
        made = factory->createSequenceElement(*this, id, sharedTimer(data), *sequence, element,
                                              *playParam, data);
        break;
    }
    case LKEL_FLICKER: {
        if (param.functionId != PlayFixElement::Intensity) {
            // A broken invariant of the look: reported, and the element is not made.
            reportError("Assert: 'funcId == FUNC_INTENSITY' is FALSE", 1180, "playback/playback");
            return;
        }
        if (param.is16Bit()) {
            auto flicker = makeLookElement<FlickerLtpPlayEl<std::uint16_t>>(*this, id, element,
                                                                            *playParam, data);
            data.flicker = static_cast<FlickerLtpPlayEl<std::uint16_t>*>(flicker.get());
            made = std::move(flicker);
        } else {
            auto flicker = makeLookElement<FlickerLtpPlayEl<std::uint8_t>>(*this, id, element,
                                                                           *playParam, data);
            data.flicker = static_cast<FlickerLtpPlayEl<std::uint8_t>*>(flicker.get());
            made = std::move(flicker);
        }
        break;
    }
    case LKEL_FLICKER_COLOUR: {
        const LookSequence* sequence = data.look ? data.look->sequenceFor(element) : nullptr;
        if (!data.flicker || !sequence || !factory)
            return;
        made = factory->createFlickerColourElement(*this, id, *data.flicker, *sequence, element,
                                                   *playParam, data);
        break;
    }
    case LKEL_TRANSPARENCY:
        made = makeLookElementOfWidth<TransparencyLtpPlayEl>(*this, id, element, *playParam, data);
        break;
    case LKEL_TEXT_TRANSPARENCY:
        made =
            makeLookElementOfWidth<TextTransparencyLtpPlayEl>(*this, id, element, *playParam, data);
        break;
    case LKEL_TEXT:
        made = makeLookElementOfWidth<TextLtpPlayEl>(*this, id, element, *playParam, data);
        break;
    default:
        // Kinds that need no single parameter make nothing here.
        if (type > LKEL_VIDEO)
            reportLookFault(LookFault::UnknownKind, type);
        return;
    }
    if (made)
        param.addElement(std::move(made), data.replace);
}

VideoTimer& PlaybackBase::sharedTimer(AddLookData& data)
{
    if (!data.timer) {
        auto timer = std::make_unique<VideoTimer>();
        timer->start = data.time;
        timer->key = data.cueIndex;
        data.timer = timer.get();
        timers.push_back(std::move(timer));
    }
    return *data.timer;
}

void PlaybackBase::addFrameReference(const Lkel& element, PlayParamBase& param, std::uint32_t id,
                                     AddLookData& data)
{
    const std::uint32_t function = param.functionId;
    AbstractPlayElementFactory* factory = m_engine.playElementFactory();
    if (function < PlayFixElement::Cyan || function > PlayFixElement::Yellow || !factory)
        return;
    const std::uint16_t frameArrayId = element.valueBits();
    if (!data.frameArray) {
        data.frameArray = committedLookObject<FrameArray>(frameArrayId);
        if (!data.frameArray)
            return;
    }
    if (data.frameIndex == -1 && data.frameArray->usedObjectKind() == FrameArray::pixelMatrixKind)
        data.frameIndex =
            m_engine.pixelIndex(data.frameArray->usedObjectId(), data.fixtureElementId);
    // Without the element's place in the frames there is no channel to read.
    if (data.frameIndex < 0)
        return;
    VideoTimer& timer = sharedTimer(data);
    FrameArrayReader::Handle reader =
        FrameArrayReader::open(frameArrayId, m_engine.frameArrayFolder(), data.frameSelector);
    const std::int32_t channel = data.frameIndex * 3 + std::int32_t(function - 1);
    auto made = factory->createVideoElement(*this, id, param.is16Bit(), timer, std::move(reader),
                                            channel, element, static_cast<PlayParam&>(param), data);
    if (made)
        param.addElement(std::move(made), data.replace);
}

void PlaybackBase::addStaticSceneReference(const Lkel& element, AddLookData& data)
{
    const std::uint16_t sceneId = element.valueBits();
    const auto scene = committedLookObject<StaticScene>(sceneId);
    if (!scene)
        return;
    if (m_expandingScenes.size() >= maxReferenceDepth ||
        std::find(m_expandingScenes.begin(), m_expandingScenes.end(), sceneId) !=
            m_expandingScenes.end()) {
        reportLookFault(LookFault::ReferenceCycle, sceneId);
        return;
    }
    const Look& sceneLook = scene->look();
    const std::uint16_t f = element.getElementId();
    auto first = std::find_if(sceneLook.lkels.begin(), sceneLook.lkels.end(),
                              [f](const Lkel& e) { return e.getElementId() == f; });
    const bool ownFades = data.fade == ownFade;
    if (ownFades) {
        data.fade = 0;
        data.elementFade = element.getFadeTime();
        data.elementDelay = element.getDelayTime();
    }
    const std::uint32_t outerId = data.elementId;
    const Look* outerLook = data.look;
    data.elementId = (std::uint32_t(lookCounter) << 16) | element.getSourceNumber();
    data.paramCursor = data.fixture->params.begin();
    // The scene's own sequences belong to its elements.
    data.look = &sceneLook;
    m_expandingScenes.push_back(sceneId);
    for (auto it = first; it != sceneLook.lkels.end() && it->getElementId() == f; ++it)
        addLkel(*it, data);
    m_expandingScenes.pop_back();
    data.look = outerLook;
    data.elementId = outerId;
    if (ownFades)
        data.fade = ownFade;
}

void PlaybackBase::addRecording(const Lkel& element, AddLookData& data)
{
    if (!beginFixtureElement(element.getElementId(), data))
        return;
    const std::uint32_t id = data.elementId != 0
                                 ? data.elementId
                                 : (std::uint32_t(lookCounter) << 16) | element.getSourceNumber();
    const std::uint16_t recordingId = element.delayTimeCode();
    data.frameArray = committedLookObject<FrameArray>(recordingId);
    if (!data.frameArray)
        return;
    AbstractPlayElementFactory* factory = m_engine.playElementFactory();
    VideoTimer& timer = sharedTimer(data);
    if (data.fade == ownFade)
        data.elementFade = element.getFadeTime();
    data.elementDelay = 0;
    PlayFixElement& fixture = *data.fixture;
    for (const auto& [function, param] : fixture.params) {
        auto* playParam = dynamic_cast<PlayParam*>(param.get());
        if (!playParam || !param->info)
            continue;
        if (!param->info->isVirtual) {
            if (!factory)
                continue;
            const std::int32_t channel =
                std::int32_t(param->info->patchOffset) + std::int32_t(element.getData());
            auto made = factory->createDmxRecordElement(
                *this, id, param->is16Bit(), timer,
                FrameArrayReader::open(recordingId, m_engine.frameArrayFolder(),
                                       data.frameSelector),
                channel, element, *playParam, data);
            if (made)
                param->addElement(std::move(made), data.replace);
            if (fixture.model && fixture.model->hasHueTable(function))
                data.hueTableFunctionSet = true;
        } else if (function == PlayFixElement::Intensity) {
            // A virtual intensity is no recorded channel: it goes to full at once. The copy
            // carries no effect (the recording's channel base sits in the effect fields).
            Lkel full = element;
            full.setType(LKEL_LEVEL);
            full.setParamIndex(PlayFixElement::Intensity);
            full.setData(0);
            full.setFxMode(0);
            full.setValue(defaultRangeValue(*param, 0x10000));
            const std::int32_t fade = data.fade;
            const std::int32_t elementFade = data.elementFade;
            data.fade = 0;
            data.elementFade = 0;
            data.paramCursor = fixture.params.begin();
            addLkel(full, data);
            data.fade = fade;
            data.elementFade = elementFade;
        }
    }
}

void PlaybackBase::addPixelMatrix(const Lkel& element, AddLookData& data)
{
    const auto matrix = committedLookObject<PixelMatrix>(element.getParamIndex());
    if (!matrix)
        return;
    const QSize size = matrix->getSize();
    ElementSkew skew;
    skew.fromShape(element.fxModeBits(), element.getElementId(), std::int32_t(element.getData()),
                   std::uint32_t(std::max(0, size.width())),
                   std::uint32_t(std::max(0, size.height())));
    const std::uint32_t flags = element.getFxFlags();
    const std::uint8_t frameFlag = (flags & 0x02) ? 0x02 : (flags & 0x04);
    for (const auto& [cell, occupants] : matrix->occupancy().inside()) {
        std::int32_t fade = element.getFadeTime();
        std::int32_t delay = 0;
        skew.skewPixel(std::uint32_t(cell.x()), std::uint32_t(cell.y()), fade, delay);
        for (const PixelOccupant& occupant : occupants) {
            const std::uint32_t f = occupant.elementId;
            if (elementMask && !Zelkor::testBit(*elementMask, f)) {
                _gDebugPrint("Skipping pixel for fixelId %d\n", int(f));
                continue;
            }
            if (f >= noFixtureElement || !beginFixtureElement(std::int32_t(f), data))
                continue;
            auto& params = data.fixture->params;
            const auto intensity = std::find_if(data.paramCursor, params.end(), [](const auto& p) {
                return p.first == PlayFixElement::Intensity;
            });
            if (intensity == params.end())
                continue;
            Lkel q;
            q.setElementId(std::uint16_t(f));
            q.setSourceNumber(element.getSourceNumber());
            q.setXfadePath(element.getXfadePath());
            q.setParamIndex(PlayFixElement::Intensity);
            q.setType(LKEL_LEVEL);
            q.setValue(defaultRangeValue(*intensity->second, 0x10000));
            q.setFadeTime(fade);
            q.setDelayTime(delay);
            addLkel(q, data);

            q.setType(LKEL_FRAME_REF);
            q.setValue(element.delayTimeCode());
            q.setFxFlags(frameFlag);
            q.setFxTiming(std::int32_t(element.getFxPeriod()), 0, 0);
            for (const std::uint32_t colour :
                 {PlayFixElement::Cyan, PlayFixElement::Magenta, PlayFixElement::Yellow}) {
                q.setParamIndex(std::uint8_t(colour));
                addLkel(q, data);
            }

            if (PlayParamBase* temperature =
                    data.fixture->param(PlayFixElement::ColourTemperature)) {
                q.setType(LKEL_LEVEL);
                q.setFxSize(0);
                q.setFxMode(0);
                q.setParamIndex(PlayFixElement::ColourTemperature);
                q.setValue(defaultRangeValue(*temperature, element.valueBits()));
                addLkel(q, data);
            }
        }
    }
}
