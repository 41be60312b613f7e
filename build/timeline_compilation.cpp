#include "build/timeline_compilation.h"

#include "build/build_task.h"
#include "build/cue_filter.h"
#include "build/element_compilation.h"
#include "build/look_builder.h"

#include "model/controller.h"
#include "model/programming/cuelist.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_el_type.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include <QString>
#include <QtGlobal>

#include <algorithm>

namespace TimelineBuilder {

namespace {

// What the timeline's own look and tables set is released with this key at the end.
constexpr std::uint32_t timelineBasePrecedence = 4095;
// Option bits that together make a timeline restart at its end without releasing what plays on.
constexpr std::uint32_t timelineLoopRestartBits = 0x04 | 0x20;
// Keyed tables belong to fixture elements: keys beyond a look element's 16-bit id are foreign.
constexpr std::uint32_t timelineTableKeyLimit = 0x10000;
// Cue macro kinds of a time point's flag, waypoint and loop-back time.
constexpr std::int32_t flagMacroKind = 2;
constexpr std::int32_t waypointMacroKind = 6;
constexpr std::int32_t loopBackMacroKind = 7;
// Preset categories from this one on compile nothing.
constexpr int timelineUncompiledCategory = 6;

bool baseLookHasContent(const Look& look)
{
    return !look.lkels.empty() || !look.releaseMap.empty() || !look.sequences.empty() ||
           !look.fragments.empty() || !look.daliEls.empty();
}

// The time point at t; at 0 an empty one stands in when only the base look plays there, so that
// the base look reaches the first cue.
const SequencePoint* timePointAt(const Timeline& timeline, std::int32_t t)
{
    static const SequencePoint basePoint;
    const SequencePoint* point = timeline.findSequencePoint(t);
    if (!point && t == 0 && baseLookHasContent(timeline.look()))
        return &basePoint;
    return point;
}

bool compilesElement(const TimelineFragment& element)
{
    return presetParameterCategory(std::uint32_t(element.getTimelineEl().type())) <
           timelineUncompiledCategory;
}

// Everything the base look and the keyed tables set.
bitvector timelineEndReleases(const Look& base)
{
    bitvector released = base.getKeyMask();
    for (const auto& [key, table] : base.daliEls) {
        if (key < timelineTableKeyLimit)
            Zelkor::setBit(released, key, true);
    }
    return released;
}

// Whether an element that starts at 0 plays on exactly the same targets.
bool restartsAtZero(const Timeline& timeline, const TimelineFragment& ending)
{
    const SequencePoint* zero = timeline.findSequencePoint(0);
    if (!zero)
        return false;
    for (const std::uint32_t index : zero->starting) {
        const TimelineFragment* starting = timeline.findElement(index);
        if (starting && starting->getTimelineEl().linkedRows == ending.getTimelineEl().linkedRows)
            return true;
    }
    return false;
}

void compileTimePoint(const Timeline& timeline, const SequencePoint& point, std::int32_t t,
                      LookBuilder& builder, Cue& cue)
{
    const bool loopRestart =
        (timeline.options().flags & timelineLoopRestartBits) == timelineLoopRestartBits &&
        t == timeline.getEndTime();
    for (const std::uint32_t index : point.ending) {
        const TimelineFragment* element = timeline.findElement(index);
        if (!element || (loopRestart && restartsAtZero(timeline, *element)))
            continue;
        if (compilesElement(*element))
            compileElementRelease(*element, builder);
    }
    for (const std::uint32_t index : point.starting) {
        const TimelineFragment* element = timeline.findElement(index);
        if (element && compilesElement(*element))
            compileElementStart(*element, builder);
    }
    if (point.flag != SequencePoint::noMarker)
        cue.macros.emplace_back(flagMacroKind, point.flag);
    if (point.waypoint != SequencePoint::noMarker)
        cue.macros.emplace_back(waypointMacroKind, point.waypoint);
    if (point.loopBack != SequencePoint::noLoopBack && point.loopBack != t)
        cue.macros.emplace_back(loopBackMacroKind, std::uint32_t(point.loopBack));
    builder.toLook(cue.look, 0);
}

// The cue with that number, inserted at its place when missing.
Cuelist::iterator cueNumbered(Cuelist& cuelist, std::int32_t number)
{
    const Cuelist::iterator cue = cuelist.lowerBound(number);
    if (cue != cuelist.end() && cue->number == number)
        return cue;
    return cuelist.insertCueBefore(cue, number);
}

void eraseCueNumbered(Cuelist& cuelist, std::int32_t number)
{
    const Cuelist::iterator cue = cuelist.lowerBound(number);
    if (cue != cuelist.end() && cue->number == number)
        cuelist.eraseCue(cue);
}

bool hasCuelistCopy(std::uint32_t controllerId, std::uint32_t controllerType)
{
    return controllerId < cuelistControllerCount && controllerType <= lastCuelistControllerType;
}

// The controller's copy of the cuelist for writing, and whether it is new (not yet added).
Archive::ObjectPtr<Cuelist> controllerCopy(Archive::ArrayId arrayId, std::uint32_t timelineId,
                                           bool& made)
{
    Archive::ObjectPtr<Cuelist> copy(Archive::editObject(arrayId, timelineId));
    made = !copy;
    if (made)
        copy = Archive::ObjectPtr<Cuelist>::create();
    return copy;
}

void storeControllerCopy(Archive::ArrayId arrayId, std::uint32_t timelineId,
                         const Archive::ObjectPtr<Cuelist>& copy, bool made)
{
    if (!made)
        return;
    Archive::ObjectId id = timelineId;
    Archive::addObject(arrayId, id, copy);
}

} // namespace

std::optional<BuildRequest> buildTimelineRequest(std::uint32_t timelineId,
                                                 const BuildRequest& request,
                                                 const std::atomic<bool>& cancel)
{
    (void)cancel;
    if (!Archive::ConstObjectPtr<Timeline>::find(timelineId))
        return std::nullopt;
    try {
        switch (request.kind) {
        case BuildRequest::Build:
            buildCue(timelineId, std::int32_t(request.primary));
            return BuildRequest{BuildRequest::Distribute, request.primary, 0};
        case BuildRequest::Distribute:
            distributeCue(timelineId, std::int32_t(request.primary));
            break;
        case BuildRequest::AddController:
            addControllerCuelist(timelineId, request.primary, request.secondary & 0xFF);
            break;
        case BuildRequest::RemoveController:
            removeControllerCuelist(timelineId, request.primary);
            break;
        default:
            break;
        }
    } catch (const Archive::archive_exception& error) {
        // Rolled back and logged; the queue goes on with the next request.
        qWarning("Build of timeline %u (request %d) left out: %s", timelineId, int(request.kind),
                 error.what());
    }
    return std::nullopt;
}

void installTimelineBuild()
{
    BuildTask::setRequestHandler(BuildTask::TimelineKey, &buildTimelineRequest);
}

void buildCue(std::uint32_t timelineId, std::int32_t t)
{
    const auto timeline = Archive::ConstObjectPtr<Timeline>::find(timelineId);
    if (!timeline)
        return;
    Archive::EditTransaction transaction;
    LookBuilder builder;
    const Look& base = timeline->look();
    if (t == 0) {
        if (baseLookHasContent(base))
            builder.seedFromLook(base);
        for (const auto& [key, table] : base.daliEls)
            builder.offerKeyedTable(key, timelineBasePrecedence, DaliEl(table));
    } else if (t == timeline->getEndTime()) {
        builder.addReleaseSet(timelineBasePrecedence, 0, timelineEndReleases(base));
    }
    if (const auto cuelist = Archive::ObjectPtr<Cuelist>::edit(timelineId)) {
        const std::int32_t number = t / 10;
        if (const SequencePoint* point = timePointAt(*timeline, t)) {
            Cue& cue = *cueNumbered(*cuelist, number);
            cue.macros.clear();
            compileTimePoint(*timeline, *point, t, builder, cue);
        } else {
            eraseCueNumbered(*cuelist, number);
        }
    }
    transaction.commit();
}

void distributeCue(std::uint32_t timelineId, std::int32_t t)
{
    Archive::EditTransaction transaction;
    const auto compiled = Archive::ConstObjectPtr<Cuelist>::find(timelineId);
    if (!compiled)
        return;
    const std::int32_t number = t / 10;
    const auto found = std::find_if(compiled->cues().begin(), compiled->cues().end(),
                                    [number](const Cue& cue) { return cue.number >= number; });
    const Cue* source =
        found != compiled->cues().end() && found->number == number ? &*found : nullptr;
    for (Archive::ObjectIterator<Controller> controllers; controllers.next();) {
        const std::uint32_t controllerId = controllers.id();
        const std::uint32_t type = controllers.get()->kind();
        if (!hasCuelistCopy(controllerId, type))
            continue;
        const Archive::ArrayId arrayId = ensureControllerCuelistArray(controllerId);
        bool made = false;
        const Archive::ObjectPtr<Cuelist> copy = controllerCopy(arrayId, timelineId, made);
        if (source) {
            Cue& cue = *cueNumbered(*copy, number);
            cue.macros = source->macros;
            filterCue(controllerId, type, *source, cue);
        } else {
            eraseCueNumbered(*copy, number);
        }
        storeControllerCopy(arrayId, timelineId, copy, made);
    }
    transaction.commit();
}

void addControllerCuelist(std::uint32_t timelineId, std::uint32_t controllerId,
                          std::uint32_t controllerType)
{
    if (!hasCuelistCopy(controllerId, controllerType))
        return;
    Archive::EditTransaction transaction;
    const auto compiled = Archive::ConstObjectPtr<Cuelist>::find(timelineId);
    if (!compiled)
        return;
    const Archive::ArrayId arrayId = ensureControllerCuelistArray(controllerId);
    // A copy left from before is made again whole, for the controller's type of now.
    bool made = false;
    const Archive::ObjectPtr<Cuelist> copy = controllerCopy(arrayId, timelineId, made);
    copy->clearCues();
    for (const Cue& source : compiled->cues()) {
        Cue& cue = copy->cues().emplace_back(source.number);
        cue.macros = source.macros;
        filterCue(controllerId, controllerType, source, cue);
    }
    storeControllerCopy(arrayId, timelineId, copy, made);
    transaction.commit();
}

void removeControllerCuelist(std::uint32_t timelineId, std::uint32_t controllerId)
{
    if (controllerId >= cuelistControllerCount)
        return;
    const Archive::ArrayId arrayId = firstControllerCuelistArray + controllerId;
    if (!Archive::getArray(arrayId))
        return;
    Archive::EditTransaction transaction;
    const Archive::ConstObjectPtr<Archive::ObjectBase> copy =
        Archive::findObject(arrayId, timelineId);
    if (!Archive::ConstObjectPtr<Cuelist>(copy))
        return;
    Archive::removeObject(arrayId, copy);
    transaction.commit();
}

Archive::ArrayId ensureControllerCuelistArray(std::uint32_t controllerId)
{
    const Archive::ArrayId arrayId = firstControllerCuelistArray + controllerId;
    if (controllerId != 0)
        Archive::Database::get(0).defineArrayLike(arrayId, firstControllerCuelistArray,
                                                  QStringLiteral("cuelist%1").arg(controllerId));
    return arrayId;
}

} // namespace TimelineBuilder
