// The view-state, look and timeline steps of the project fix-ups: the looks of static scenes, the
// DALI fixture keys of looks and timeline elements, and the persisted view states of the user
// interface.
#include "project/device_fixups.h"
#include "project/fixup_context.h"
#include "project/fixup_steps.h"
#include "project/new_project_defaults.h"
#include "project/upgrade_passes.h"

#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/fixture_model.h"
#include "model/function.h"
#include "model/layout.h"
#include "model/legacy_streamed_data.h"
#include "model/pixel_matrix.h"
#include "model/programming/colour_data_state.h"
#include "model/programming/dali_view_state.h"
#include "model/programming/export_wizard_state.h"
#include "model/programming/interface_manager_state.h"
#include "model/programming/layout_manager_state.h"
#include "model/programming/lkel.h"
#include "model/programming/look.h"
#include "model/programming/patch_view_state.h"
#include "model/programming/pixel_matrix_view_state.h"
#include "model/programming/report_widget_state.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_view_state.h"
#include "model/programming/trigger_view_state.h"
#include "model/programming/user_interface_state.h"

#include "archive/edit_iterator.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"
#include "archive/object_ptr.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

// Target keys of timeline elements that name a content target of a space.
constexpr std::uint8_t spaceContentTargetKind = 13;
// The function flag whose parameters play as effects on hue-table fixtures.
constexpr std::uint8_t effectFunctionFlag = 0x80;
constexpr std::uint8_t hueEffectFxFlag = 0x10;
// The timeline view's kind that no longer exists.
constexpr std::uint16_t retiredTimelineViewKind = 5;

bool objectExists(int dbId, Archive::ArrayId arrayId, std::uint32_t id)
{
    return bool(Archive::findCurrentObject(arrayId, id, dbId));
}

bool bitIsSet(const bitvector& bits, std::uint32_t id)
{
    return id < bits.size() && bits.test(id);
}

// Whether the fixture element belongs to a fixture whose model has hue tables; false for an
// element without fixture or model. Answers are kept per fixture.
class HueTableFixtures
{
public:
    explicit HueTableFixtures(int dbId) : m_dbId(dbId) {}

    bool ofElement(std::uint32_t elementId)
    {
        const auto element =
            Archive::ConstObjectPtr<FixtureElement>::findCurrent(elementId, m_dbId);
        if (!element)
            return false;
        const std::uint32_t fixtureId = element->fixtureId();
        const auto known = m_fixtures.find(fixtureId);
        if (known != m_fixtures.end())
            return known->second;
        bool hueTables = false;
        if (const auto fixture = Archive::ConstObjectPtr<Fixture>::findCurrent(fixtureId, m_dbId))
            if (const auto model = Archive::ConstObjectPtr<FixtureModel>::findCurrent(
                    fixture->fixtureModelId(), m_dbId))
                hueTables = !model->hueTables().empty();
        m_fixtures.emplace(fixtureId, hueTables);
        return hueTables;
    }

private:
    int m_dbId;
    std::map<std::uint32_t, bool> m_fixtures;
};

bool isEffectFunction(int dbId, std::uint32_t functionId)
{
    const auto function = Archive::ConstObjectPtr<Function>::findCurrent(functionId, dbId);
    return function && (function->category() & effectFunctionFlag) != 0;
}

// The look without elements of vanished fixture elements, the effect functions of hue-table
// fixtures marked. Whether anything was dropped or changed.
bool rebuildStaticSceneLook(int dbId, HueTableFixtures& hueTableFixtures, const Look& look,
                            Look& rebuilt)
{
    rebuilt = look;
    rebuilt.lkels.clear();
    bool changed = false;
    for (Lkel lkel : look.lkels) {
        const std::uint32_t elementId = lkel.getElementId();
        if (!objectExists(dbId, getArrayIdForType<FixtureElement>(), elementId)) {
            changed = true;
            continue;
        }
        if (lkel.getType() != LKEL_RELEASE && hueTableFixtures.ofElement(elementId) &&
            isEffectFunction(dbId, lkel.getParamIndex())) {
            const std::uint8_t flags = lkel.getFxFlags() | hueEffectFxFlag;
            changed = changed || flags != lkel.getFxFlags();
            lkel.setFxFlags(flags);
        }
        rebuilt.lkels.push_back(lkel);
    }
    return changed;
}

void setTabBar(AbstractTabBarState& state, const UserInterfaceState::TabBar& tabBar)
{
    state.setTabs(tabBar.tabs);
    state.setCurrentTab(tabBar.currentTab);
}

// The view states of typed array 35 that the step reads, each taken for editing on first need.
struct EditedViewStates
{
    explicit EditedViewStates(int dbId)
        : layouts(dbId, LayoutManagerState::singletonId), dali(dbId, DaliViewState::singletonId),
          patch(dbId, PatchViewState::singletonId),
          pixelMatrices(dbId, PixelMatrixViewState::singletonId),
          timelines(dbId, TimelineViewState::singletonId),
          interfaces(dbId, InterfaceManagerState::singletonId),
          triggers(dbId, TriggerViewState::singletonId),
          colours(dbId, ColourDataState::singletonId),
          reports(dbId, ReportWidgetState::singletonId),
          exports(dbId, ExportWizardState::singletonId)
    {
    }

    LazyEditedObject<LayoutManagerState> layouts;
    LazyEditedObject<DaliViewState> dali;
    LazyEditedObject<PatchViewState> patch;
    LazyEditedObject<PixelMatrixViewState> pixelMatrices;
    LazyEditedObject<TimelineViewState> timelines;
    LazyEditedObject<InterfaceManagerState> interfaces;
    LazyEditedObject<TriggerViewState> triggers;
    LazyEditedObject<ColourDataState> colours;
    LazyEditedObject<ReportWidgetState> reports;
    LazyEditedObject<ExportWizardState> exports;
};

// Copies the parts of the single interface state of archives before 67 into the view states
// and removes it.
void splitUserInterfaceState(int dbId, EditedViewStates& states)
{
    const auto old = Archive::ConstObjectPtr<UserInterfaceState>::findCurrent(
        UserInterfaceState::singletonId, dbId);
    if (!old)
        return;
    if (states.colours.get()) {
        states.colours->setLegacyColours(old->legacyColours);
        states.colours->setPaletteColours(old->paletteColours);
    }
    if (states.layouts.get()) {
        setTabBar(*states.layouts.get(), old->layoutTabs);
        states.layouts->setPlanTransforms(old->layoutPlans);
    }
    if (states.dali.get())
        setTabBar(*states.dali.get(), old->daliTabs);
    if (states.pixelMatrices.get()) {
        setTabBar(*states.pixelMatrices.get(), old->pixelMatrixTabs);
        states.pixelMatrices->setPlanTransforms(old->pixelMatrixPlans);
    }
    if (states.timelines.get()) {
        setTabBar(*states.timelines.get(), old->timelineTabs);
        for (const auto& entry : old->timelineTransforms)
            states.timelines->setTimelineTransform(entry.first, entry.second);
    }
    if (states.interfaces.get())
        setTabBar(*states.interfaces.get(), old->interfaceTabs);
    if (states.triggers.get())
        setTabBar(*states.triggers.get(), old->triggerTabs);
    if (states.reports.get())
        states.reports->setReportSettings(old->reportSettings);
    if (states.exports.get())
        states.exports->setSelections(old->exportSelections);
    Archive::removeObject(getArrayIdForType<UserInterfaceState>(), old, dbId);
}

// The plan entries of layouts that exist; up to version 299 the positions of the plans that
// were not video-controller layouts are scaled like the layouts themselves.
void fixupLayoutPlans(FixupContext& context, LazyEditedObject<LayoutManagerState>& state)
{
    const auto stored = Archive::ConstObjectPtr<LayoutManagerState>::findCurrent(
        LayoutManagerState::singletonId, context.dbId);
    if (!stored)
        return;
    AbstractPlanState::PlanTransforms plans;
    for (const auto& entry : stored->planTransforms()) {
        if (!objectExists(context.dbId, getArrayIdForType<Layout>(), entry.first))
            continue;
        PlanTransformData plan = entry.second;
        if (context.archiveVersion <= 299 &&
            !bitIsSet(context.videoControllerLayouts, entry.first)) {
            plan.position *= 10;
            plan.hasPosition = true;
        }
        plans.emplace(entry.first, plan);
    }
    if (plans != stored->planTransforms())
        state->setPlanTransforms(plans);
}

void fixupPixelMatrixPlans(int dbId, LazyEditedObject<PixelMatrixViewState>& state)
{
    const auto stored = Archive::ConstObjectPtr<PixelMatrixViewState>::findCurrent(
        PixelMatrixViewState::singletonId, dbId);
    if (!stored)
        return;
    AbstractPlanState::PlanTransforms plans = stored->planTransforms();
    for (auto entry = plans.begin(); entry != plans.end();)
        entry = objectExists(dbId, getArrayIdForType<PixelMatrix>(), entry->first)
                    ? std::next(entry)
                    : plans.erase(entry);
    if (plans != stored->planTransforms())
        state->setPlanTransforms(plans);
}

void fixupTimelineView(FixupContext& context, LazyEditedObject<TimelineViewState>& state)
{
    const auto stored = Archive::ConstObjectPtr<TimelineViewState>::findCurrent(
        TimelineViewState::singletonId, context.dbId);
    if (!stored)
        return;
    // A copy: the stored state may be the very object taken for editing.
    const TimelineViewState::TimelineTransforms transforms = stored->timelineTransforms();
    for (const auto& entry : transforms)
        if (!objectExists(context.dbId, getArrayIdForType<Timeline>(), entry.first))
            state->eraseTimelineTransform(entry.first);
    if (context.archiveVersion > 199)
        return;
    std::vector<std::int32_t> kinds = stored->kindList();
    const auto retired = std::remove(kinds.begin(), kinds.end(), retiredTimelineViewKind);
    if (retired == kinds.end())
        return;
    kinds.erase(retired, kinds.end());
    state->setKindList(kinds);
}

void clearNewInterfaceIds(LazyEditedObject<InterfaceManagerState>& state, int dbId)
{
    const auto stored = Archive::ConstObjectPtr<InterfaceManagerState>::findCurrent(
        InterfaceManagerState::singletonId, dbId);
    if (stored && !stored->newInterfaceData().ids.empty())
        state->newInterfaceData().ids.clear();
}

// Rebuilds the DALI fixture keys of one element's targets: old key -> new key.
std::map<FixOrGroupKey, FixOrGroupKey> rebuiltDaliTargets(int dbId, const TimelineFragment& element)
{
    std::map<FixOrGroupKey, FixOrGroupKey> changes;
    for (const FixOrGroupKey& key : element.element.linkedRows) {
        if (key.kind() != FixOrGroupKey::DaliFixture)
            continue;
        const FixOrGroupKey rebuilt =
            FixOrGroupKey::daliFixture(key.id(), currentFixtureDaliType(dbId, key.id()));
        if (rebuilt != key)
            changes.emplace(key, rebuilt);
    }
    return changes;
}

bool namesAdditionalContentTarget(const TimelineFragment& element)
{
    for (const FixOrGroupKey& key : element.element.linkedRows)
        if (key.kind() == spaceContentTargetKind && key.byte(3) >= 2 && key.byte(3) <= 7)
            return true;
    return false;
}

} // namespace

void rebuildStaticSceneLooks(FixupContext& context)
{
    HueTableFixtures hueTableFixtures(context.dbId);
    Archive::EditIterator<StaticScene> scenes(context.dbId);
    while (scenes.next()) {
        Look rebuilt;
        if (rebuildStaticSceneLook(context.dbId, hueTableFixtures, scenes.get()->look(), rebuilt))
            scenes.edit()->setLook(rebuilt);
    }
}

void restoreStaticSceneDaliValues(FixupContext& context)
{
    for (const auto& scene : context.legacy.staticSceneDaliValues) {
        std::map<std::uint32_t, DaliEl> values;
        for (const auto& fixture : scene.second) {
            if (!bitIsSet(context.daliFixtures, fixture.first))
                continue;
            const std::uint32_t element = currentFirstFixtureElement(context.dbId, fixture.first);
            if (element != Archive::INVALID_OBJECT)
                values[element] = fixture.second;
        }
        if (auto staticScene = Archive::ObjectPtr<StaticScene>::edit(scene.first, context.dbId))
            staticScene->look().daliEls = std::move(values);
    }
}

void fixupViewStates(FixupContext& context)
{
    const int dbId = context.dbId;
    EditedViewStates states(dbId);
    if (context.archiveVersion <= 66) {
        splitUserInterfaceState(dbId, states);
    } else if (context.archiveVersion <= 550 && states.colours.get()) {
        states.colours->setPaletteColours(defaultPaletteColours());
        states.colours->setLegacyColours({});
    }
    pruneTabBarStates(dbId);
    fixupLayoutPlans(context, states.layouts);
    fixupPixelMatrixPlans(dbId, states.pixelMatrices);
    fixupTimelineView(context, states.timelines);
    if (context.archiveVersion <= 267)
        clearNewInterfaceIds(states.interfaces, dbId);
}

void rebuildLookDaliKeys(FixupContext& context)
{
    rebuildStaticSceneAndCueLookKeys(context.archiveVersion, context.dbId);
}

void fixupTimelineTargets(FixupContext& context)
{
    const int dbId = context.dbId;
    const quint16 version = context.archiveVersion;
    if (version > 199)
        return;
    Archive::EditIterator<Timeline> timelines(dbId);
    while (timelines.next()) {
        const Archive::ObjectId timelineId = timelines.id();
        std::vector<std::pair<std::uint32_t, std::map<FixOrGroupKey, FixOrGroupKey>>> changes;
        timelines.get()->forEachElement([&](const TimelineFragment& element) {
            if (namesAdditionalContentTarget(element))
                context.featureFlagB = true;
            if (version > 149)
                return;
            auto rebuilt = rebuiltDaliTargets(dbId, element);
            if (!rebuilt.empty())
                changes.emplace_back(element.getId(), std::move(rebuilt));
        });
        if (changes.empty())
            continue;
        TimelineBuilder::Operations scratch;
        TimelineBuilder::Operations& operations =
            context.timelineChanges ? (*context.timelineChanges)[timelineId] : scratch;
        auto timeline = timelines.edit();
        for (const auto& element : changes) {
            for (const auto& key : element.second) {
                timeline->removeElementTarget(element.first, key.first.value(), operations);
                timeline->addElementTarget(element.first, key.second.value(), operations);
            }
        }
    }
}
