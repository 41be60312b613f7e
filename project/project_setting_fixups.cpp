// The project, interface, trigger and feature steps of the project fix-ups: the project
// properties, the touch-interface page switchers, pages and fonts, the compositions of video
// controllers, the image adjustments, the triggers with their conditions and actions, and the
// defaults of the project's GUI feature switches.
#include "project/fixup_context.h"
#include "project/fixup_services.h"
#include "project/fixup_steps.h"
#include "project/upgrade_passes.h"

#include "model/adjustment.h"
#include "model/composition.h"
#include "model/controller.h"
#include "model/gui_feature.h"
#include "model/gui_features.h"
#include "model/interface/interface_configuration.h"
#include "model/interface/interface_font.h"
#include "model/interface/interface_page.h"
#include "model/interface/interface_page_switcher.h"
#include "model/layout.h"
#include "model/legacy_streamed_data.h"
#include "model/programming/playback_group.h"
#include "model/programming/timeline.h"
#include "model/project_properties.h"
#include "model/trigger.h"
#include "model/trigger_action.h"
#include "model/trigger_action_type.h"
#include "model/trigger_condition.h"
#include "model/trigger_type.h"

#include "archive/edit_iterator.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"
#include "archive/object_ptr.h"

#include <QSize>
#include <QString>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {

constexpr std::uint32_t noProjectObject = Archive::INVALID_OBJECT;
// Project flags the fix-ups raise.
constexpr std::uint32_t projectFlag464 = 0x20;
constexpr std::uint32_t projectFlag607 = 0x80;
// The largest first composition a video controller gets.
constexpr int compositionWidthLimit = 1920;
constexpr int compositionHeightLimit = 1080;
// 1.0 in the 16.16 fractions of old adjustment levels.
constexpr std::int32_t fixedPointOne = 0x10000;
// The interface font slot and the font that very old configurations carried in it.
constexpr int interfaceFontSlot = 0;
const char* const retiredInterfaceFontName = "Default";

// Content-target codes 2 to 7 need the additional ZRM+ targets.
bool isAdditionalContentTarget(std::uint32_t code)
{
    return code >= 2 && code <= 7;
}

LazyEditedObject<ProjectProperties> projectProperties(int dbId)
{
    return LazyEditedObject<ProjectProperties>(dbId, ProjectProperties::singletonId);
}

// A condition or action list of a trigger: entries whose object is gone leave the trigger,
// the others get the trigger as their owner.
template <class Part>
void repairTriggerParts(int dbId, Archive::ObjectId triggerId, const Trigger::Ids& ids,
                        LazyEditedObject<Trigger>& trigger,
                        void (Trigger::*remove)(std::uint32_t, int&))
{
    for (const std::uint32_t id : ids) {
        const auto part = Archive::ConstObjectPtr<Part>::findCurrent(id, dbId);
        if (!part) {
            int index = -1;
            (trigger.get()->*remove)(id, index);
            continue;
        }
        if (part->triggerId() != triggerId)
            Archive::ObjectPtr<Part>::edit(id, dbId)->setTriggerId(triggerId);
    }
}

// Types 0 and 41: the release flags name what is released and how the group counts.
bool repairReleaseSettings(int dbId, TriggerActionData& data)
{
    const std::uint8_t stored = data.releaseFlags;
    std::uint8_t flags = stored;
    if ((flags & 0x03) == 0)
        flags = std::uint8_t(1 + (flags & 0x1C) + (data.type() == ACTION_START_SCENE ? 1 : 0));
    const std::uint8_t groupMode = stored & 0x1C;
    if (groupMode == 12 || groupMode == 20 || groupMode == 24 || groupMode == 28)
        flags = std::uint8_t((flags & 0x03) | 0x10);
    std::int32_t group = data.releaseGroup;
    if (group != -1 &&
        !Archive::ConstObjectPtr<PlaybackGroup>::findCurrent(std::uint32_t(group), dbId))
        group = -1;
    const bool changed = flags != data.releaseFlags || group != data.releaseGroup;
    data.releaseFlags = flags;
    data.releaseGroup = group;
    return changed;
}

// Type 26: sensor commands need the custom DALI commands; timings of old relative commands.
bool repairDaliCommand(FixupContext& context, TriggerActionData& data)
{
    DaliMacro& macro = data.dali;
    const quint16 version = context.archiveVersion;
    const std::uint8_t source = macro.kind();
    if ((source == 3 || source == 4) && version < 156)
        context.featureFlagA = true;
    const std::uint8_t option = macro.timing();
    if (version <= 264 && source == 10 && option == DaliMacro::none) {
        macro.setDaliTiming(0);
        return true;
    }
    const std::uint8_t subKind = macro.operand();
    const bool timedCommand =
        subKind == 1 || subKind == 2 || subKind == 10 || (subKind >= 16 && subKind <= 32);
    if (version <= 708 && source == 2 && option != DaliMacro::none && !timedCommand) {
        macro.setDaliTiming(DaliMacro::none);
        return true;
    }
    return false;
}

bool clearsPanelDeviceVariable(quint16 version)
{
    return version < 623 || (version >= 650 && version <= 659) ||
           (version >= 680 && version <= 686);
}

bool isPanelAction(std::int32_t type)
{
    return (type >= ACTION_SET_WKR_CONTROL_VALUE && type <= ACTION_LOCK_WKR) ||
           type == ACTION_SET_WKR_BUTTON_PRESSED;
}

// Whether the action was changed; raises the feature flags it shows.
bool repairTriggerAction(FixupContext& context, Archive::ObjectId actionId, TriggerActionData& data)
{
    const quint16 version = context.archiveVersion;
    const std::int32_t type = data.type();
    switch (type) {
    case ACTION_START_TIMELINE:
    case ACTION_START_SCENE:
        return repairReleaseSettings(context.dbId, data);
    case ACTION_ENQUEUE_TRIGGER: {
        if (version > 532)
            return false;
        const auto number = context.legacy.actionTriggerNumbers.find(actionId);
        if (number == context.legacy.actionTriggerNumbers.end())
            return false;
        const auto trigger = context.triggerIds.find(number->second);
        if (trigger == context.triggerIds.end() || data.target == trigger->second)
            return false;
        data.target = trigger->second;
        return true;
    }
    case ACTION_SET_INTENSITY:
    case ACTION_INCREASE_INTENSITY:
    case ACTION_DECREASE_INTENSITY:
    case ACTION_SET_FIXTURE_RGB:
    case ACTION_CLEAR_FIXTURE_RGB:
        if (version <= 199 && data.targetKind == 4 && isAdditionalContentTarget(data.target & 0xFF))
            context.featureFlagB = true;
        return false;
    case ACTION_TRANSITION_CONTENT_TARGET:
    case ACTION_SET_CONTENT_TARGET_BLUR:
        if (version <= 199 && isAdditionalContentTarget(data.contentTarget))
            context.featureFlagB = true;
        return false;
    case ACTION_DALI_COMMAND:
        return repairDaliCommand(context, data);
    default:
        break;
    }
    if (isPanelAction(type) && clearsPanelDeviceVariable(version) &&
        data.deviceVariable != TriggerActionData::noVariable &&
        (data.device.deviceType < 116 || data.device.deviceType > 118)) {
        data.deviceVariable = TriggerActionData::noVariable;
        return true;
    }
    return false;
}

void setFeature(LazyEditedObject<GuiFeatures>& features, GuiFeature feature,
                GuiFeatures::State state)
{
    if (features.get())
        features->setState(feature, state);
}

} // namespace

void repairProjectController(FixupContext& context)
{
    const int dbId = context.dbId;
    const auto properties = Archive::ConstObjectPtr<ProjectProperties>::findCurrent(
        ProjectProperties::singletonId, dbId);
    if (!properties ||
        Archive::ConstObjectPtr<Controller>::findCurrent(properties->networkPrimaryId(), dbId))
        return;
    auto controllers = Archive::ObjectIterator<Controller>::withPendingEdits(dbId);
    const std::uint32_t first = controllers.next() ? controllers.id() : noProjectObject;
    if (first != properties->networkPrimaryId())
        Archive::ObjectPtr<ProjectProperties>::edit(ProjectProperties::singletonId, dbId)
            ->setNetworkPrimaryId(first);
}

void fixupProjectFlagsAndCanvas(FixupContext& context)
{
    auto properties = projectProperties(context.dbId);
    if (!properties.get())
        return;
    properties->setResourceCategoryMask(properties->resourceCategoryMask() | projectFlag464);
    if (context.archiveVersion > 303)
        return;
    LayoutProperties canvas = properties->layoutTemplate();
    canvas.size = QSize(canvas.size.width() * 10, canvas.size.height() * 10);
    canvas.gridSpacing *= 10;
    properties->setLayoutTemplate(canvas);
}

void fixupProjectWord(FixupContext& context)
{
    const auto properties = Archive::ConstObjectPtr<ProjectProperties>::findCurrent(
        ProjectProperties::singletonId, context.dbId);
    if (properties && properties->extraShortC() == 0)
        Archive::ObjectPtr<ProjectProperties>::edit(ProjectProperties::singletonId, context.dbId)
            ->setExtraShortC(1);
}

void fixupProjectIdentifier(FixupContext& context)
{
    auto properties = projectProperties(context.dbId);
    if (!properties.get())
        return;
    if (context.archiveVersion <= 607)
        properties->setResourceCategoryMask(properties->resourceCategoryMask() | projectFlag607);
    properties->setScrambleSeed(context.services.randomWord());
}

void fixupPageSwitchers(FixupContext& context)
{
    const int dbId = context.dbId;
    Archive::EditIterator<InterfaceConfiguration> configurations(dbId);
    while (configurations.next()) {
        const Archive::ObjectId configurationId = configurations.id();
        const InterfaceConfiguration::PageSwitcherIds switchers =
            configurations.get()->pageSwitcherIds();
        std::int32_t sequence = 1;
        for (const std::int32_t switcherId : switchers) {
            const auto switcher = Archive::ConstObjectPtr<InterfacePageSwitcher>::findCurrent(
                std::uint32_t(switcherId), dbId);
            if (!switcher || switcher->configurationId() != configurationId) {
                configurations.edit()->removePageSwitcher(switcherId);
                continue;
            }
            if (context.archiveVersion > 13)
                continue;
            auto writable =
                Archive::ObjectPtr<InterfacePageSwitcher>::edit(std::uint32_t(switcherId), dbId);
            UserObjectId userId = writable->userObjectId();
            userId.setNumber(std::uint32_t(sequence++));
            writable->setUserObjectId(userId);
        }
    }
}

void fixupPageActions(FixupContext& context)
{
    for (const auto& entry : context.legacy.actionInterfacePages) {
        const auto page =
            Archive::ConstObjectPtr<InterfacePage>::findCurrent(entry.second, context.dbId);
        if (!page)
            continue;
        if (auto action = Archive::ObjectPtr<TriggerAction>::edit(entry.first, context.dbId))
            action->data().page = std::uint16_t(page->number());
    }
}

void fixupCompositionActionsAndFonts(FixupContext& context)
{
    const int dbId = context.dbId;
    for (const auto& entry : context.legacy.actionCompositions) {
        const auto composition =
            Archive::ConstObjectPtr<Composition>::findCurrent(entry.second, dbId);
        if (!composition)
            continue;
        if (auto action = Archive::ObjectPtr<TriggerAction>::edit(entry.first, dbId)) {
            action->data().controller = std::int32_t(composition->controllerId());
            action->data().composition = std::uint16_t(composition->userId().number());
        }
    }
    if (context.archiveVersion > 127)
        return;
    // Configurations may share the retired font: it goes once, every slot naming it is cleared.
    std::set<std::uint32_t> retiredFonts;
    Archive::EditIterator<InterfaceConfiguration> configurations(dbId);
    while (configurations.next()) {
        const std::uint32_t fontId = configurations.get()->getSlotObject(interfaceFontSlot);
        const auto font = Archive::ConstObjectPtr<InterfaceFont>::findCurrent(fontId, dbId);
        if (context.archiveVersion <= 120 && font &&
            font->name() == QLatin1String(retiredInterfaceFontName)) {
            Archive::removeObject(getArrayIdForType<InterfaceFont>(), font, dbId);
            retiredFonts.insert(fontId);
        }
        const bool retiredFont = retiredFonts.count(fontId) != 0;
        std::vector<std::int32_t> emptySlots;
        for (const auto& slot : configurations.get()->header().fontSlots())
            if (slot.second == noProjectObject)
                emptySlots.push_back(slot.first);
        if (!retiredFont && emptySlots.empty())
            continue;
        auto writable = configurations.edit();
        if (retiredFont)
            writable->setSlotObject(interfaceFontSlot, noProjectObject);
        for (const std::int32_t slot : emptySlots)
            writable->setSlotObject(slot, noProjectObject);
    }
}

void addVideoControllerCompositions(FixupContext& context)
{
    const int dbId = context.dbId;
    std::map<std::uint16_t, std::int32_t> compositions;
    auto controllers = Archive::ObjectIterator<Controller>::withPendingEdits(dbId);
    while (controllers.next()) {
        if (controllers.get()->kind() != 4)
            continue;
        QSize size(compositionWidthLimit, compositionHeightLimit);
        if (const auto layout = Archive::ConstObjectPtr<Layout>::findCurrent(
                controllers.get()->videoPatchId(), dbId))
            size = QSize(std::min(layout->getSize().width(), compositionWidthLimit),
                         std::min(layout->getSize().height(), compositionHeightLimit));
        auto composition = Archive::ObjectPtr<Composition>::create();
        composition->setControllerId(controllers.id());
        composition->addInstance(0, size, QPointF(0, 0));
        Archive::ObjectId compositionId = noProjectObject;
        Archive::addObject(getArrayIdForType<Composition>(), compositionId, composition, dbId);
        compositions[std::uint16_t(controllers.id())] = std::int32_t(compositionId);
    }
    if (compositions.empty())
        return;
    Archive::EditIterator<Timeline> timelines(dbId);
    while (timelines.next())
        timelines.edit()->remapElementField6(compositions);
}

void convertLegacyAdjustments(FixupContext& context)
{
    for (const auto& entry : context.legacy.legacyAdjustments) {
        const LegacyAdjustmentRecord& old = entry.second;
        auto adjustment = Archive::ObjectPtr<Adjustment>::create();
        adjustment->userId.setNumber(entry.first.second + 1);
        adjustment->ownerId = entry.first.first;
        adjustment->level = float(old.level) / float(fixedPointOne);
        adjustment->size = old.size;
        adjustment->point = old.point;
        adjustment->position = old.position;
        adjustment->factors = old.factors;
        OutputMask& mask = adjustment->mask;
        mask.parameter1 = std::uint8_t(old.maskValueA);
        mask.parameter2 = std::uint8_t(old.maskValueB);
        if (old.maskValueA != 0 || old.maskValueB != 0)
            context.services.buildAdjustmentMask(mask, old.size, std::int32_t(old.maskValueA),
                                                 std::int32_t(old.maskValueB));
        Archive::ObjectId id = noProjectObject;
        Archive::addObject(getArrayIdForType<Adjustment>(), id, adjustment, context.dbId);
    }
}

void rebuildAdjustmentMasks(FixupContext& context)
{
    for (const std::uint32_t id : context.legacy.adjustmentMaskRebuilds) {
        auto adjustment = Archive::ObjectPtr<Adjustment>::edit(id, context.dbId);
        if (!adjustment)
            continue;
        OutputMask& mask = adjustment->mask;
        context.services.buildAdjustmentMask(mask, adjustment->size, mask.parameter1,
                                             mask.parameter2);
    }
}

void collectCompositionLayerFlag(FixupContext& context)
{
    auto compositions = Archive::ObjectIterator<Composition>::withPendingEdits(context.dbId);
    while (compositions.next())
        for (std::uint8_t layer = 2; layer <= 7; ++layer)
            if (compositions.get()->containsTarget(layer))
                context.featureFlagB = true;
}

void fixupTriggers(FixupContext& context)
{
    const int dbId = context.dbId;
    std::vector<Archive::ObjectId> triggerIds;
    auto triggers = Archive::ObjectIterator<Trigger>::withPendingEdits(dbId);
    while (triggers.next()) {
        const Trigger& trigger = *triggers.get();
        triggerIds.push_back(triggers.id());
        context.triggerIds[std::uint16_t(trigger.userObjectId().number())] = triggers.id();
        if (context.archiveVersion <= 155 && trigger.data().type() == TRIGGER_DALI_INPUT &&
            (trigger.data().eventKind == 3 || trigger.data().eventKind == 4))
            context.featureFlagA = true;
    }
    if (context.archiveVersion > 153)
        return;
    for (const Archive::ObjectId id : triggerIds) {
        const auto stored = Archive::ConstObjectPtr<Trigger>::findCurrent(id, dbId);
        const Trigger::Ids conditions = stored->conditionIds();
        const Trigger::Ids actions = stored->actionIds();
        LazyEditedObject<Trigger> trigger(dbId, id);
        repairTriggerParts<TriggerCondition>(dbId, id, conditions, trigger,
                                             &Trigger::removeCondition);
        repairTriggerParts<TriggerAction>(dbId, id, actions, trigger, &Trigger::removeAction);
    }
}

void repairTriggerActions(FixupContext& context)
{
    Archive::EditIterator<TriggerAction> actions(context.dbId);
    while (actions.next()) {
        TriggerActionData data = actions.get()->data();
        if (repairTriggerAction(context, actions.id(), data))
            actions.edit()->setData(data);
    }
}

void applyGuiFeatureDefaults(FixupContext& context)
{
    const quint16 version = context.archiveVersion;
    LazyEditedObject<GuiFeatures> features(context.dbId, GuiFeatures::singletonId);
    if (context.featureFlagA)
        setFeature(features, FeatureTridonicCustomDaliCommands, GuiFeatures::Enabled);
    if (context.featureFlagB)
        setFeature(features, FeatureAdditionalZrmPlusTargets, GuiFeatures::Enabled);
    if (version <= 189 && features.get() && features->state(FeatureTimelineAudio) == 0)
        setFeature(features, FeatureTimelineAudio, GuiFeatures::Auto);
    if (version <= 258)
        setFeature(features, FeatureRemoteSiteIntegration, GuiFeatures::Auto);
    if (version <= 373)
        setFeature(features, FeatureScheduling, GuiFeatures::Enabled);
    if (version <= 520)
        setFeature(features, FeatureInteractions, GuiFeatures::Enabled);
    if (version <= 604)
        setFeature(features, FeatureMuvD4, GuiFeatures::Enabled);
}
