#include "property_models/space_property_model.h"

#include "property_models/property_value_reading.h"

#include "commands/create_group_command.h"
#include "commands/delete_spaces_command.h"
#include "commands/renumber_objects_command.h"
#include "commands/set_property_command.h"
#include "commands/set_space_position_command.h"
#include "commands/set_space_type_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "widgets/theme_icons.h"

#include "appengine/fixture_sampler_editor_access.h"
#include "appengine/helper_launch_action_access.h"
#include "appengine/selection_engine_services.h"
#include "appengine/style_hooks.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"
#include "appengine/usage_tracker.h"

#include "zelkor_widgets/state_action.h"

#include "model/object_display_names.h"
#include "model/space.h"

#include "zelkor_core/app/id_change_set.h"

#include "archive/const_object_ptr.h"

#include <QAbstractState>
#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>

using namespace PropertyValueReading;

namespace {

constexpr Archive::ArrayId spaceSelectionArray = 45;
constexpr Archive::ObjectId projectSpaceId = 0;
// The GUI feature that switches tagging on and off.
constexpr int tagsFeature = 42;
// The scene tagging helper for spaces among the helper launch actions.
constexpr int tagSpaceScenesLaunchAction = 10;
constexpr int spaceTypeCount = 3;

using SpaceNameCommand = SetPropertyCommand<Space, QString, const QString&>;
using SpaceColourCommand = SetPropertyCommand<Space, unsigned int, unsigned int>;

QString spaceModelText(const char* text)
{
    return QCoreApplication::translate("SpacePropertyModel", text);
}

void registerSpaceValueTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<SpaceType>("SpaceType");
        QMetaType::registerConverter<SpaceType, int>([](SpaceType type) { return int(type); });
        return true;
    }();
    Q_UNUSED(registered)
}

} // namespace

SpacePropertyModel::SpacePropertyModel(TovikAppEngine& engine, QObject* parent)
    : AbstractPropertyModel(parent), GuiFeatureListener(engine.guiFeaturesManager()),
      m_engine(engine)
{
    registerSpaceValueTypes();
    TovikStateMachine& machine = m_engine.stateMachine();
    auto* spaceEdits = new StateAction(
        machine.findChild<QAbstractState*>(QStringLiteral("SpaceEditActive")), this);
    spaceEdits->setEventTypes(ActivateSpaceEditorEvent::type(), DeactivateSpaceEditorEvent::type());
    m_actions[EnableSpaceEdits] = spaceEdits;

    m_actions[Delete] = new QAction(this);
    m_actions[Delete]->setEnabled(false);
    m_actions[Delete]->setShortcuts(
        {QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)});
    connect(m_actions[Delete], &QAction::triggered, this, [this] { deleteSpaces(); });

    auto* effectOrder = new StateAction(
        machine.findChild<QAbstractState*>(QStringLiteral("EditFixtureOrder")), this);
    effectOrder->setEventTypes(ActivateFixtureOrderEditorEvent::type(),
                               DeactivateFixtureOrderEditorEvent::type());
    effectOrder->setEnabled(false);
    m_actions[EditEffectOrder] = effectOrder;

    m_actions[CreateEmptyGroup] = new QAction(this);
    m_actions[CreateEmptyGroup]->setEnabled(false);
    m_actions[CreateEmptyGroup]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    connect(m_actions[CreateEmptyGroup], &QAction::triggered, this, [this] { createEmptyGroup(); });

    retranslate();
    setFeatureWatched(tagsFeature, true);
}

SpacePropertyModel::~SpacePropertyModel() = default;

// ---- The engine's hooks ----

const bitvector& SpacePropertyModel::selection() const
{
    static const bitvector none;
    const TovikSelectionManager* manager = engineSelectionManager(m_engine);
    return manager ? manager->selection(spaceSelectionArray) : none;
}

bool SpacePropertyModel::anySpaceSelected() const
{
    const TovikSelectionManager* manager = engineSelectionManager(m_engine);
    return manager && manager->isSelected(spaceSelectionArray, Archive::INVALID_OBJECT);
}

void SpacePropertyModel::onSelectionChanged(const IdChangeSet& deselected,
                                            const IdChangeSet& selected)
{
    if (deselected.contains(spaceSelectionArray) || selected.contains(spaceSelectionArray))
        refresh();
}

void SpacePropertyModel::onSpacesChanged()
{
    if (anySpaceSelected())
        refresh();
}

void SpacePropertyModel::onFixtureInstancesChanged()
{
    if (anySpaceSelected())
        refresh();
}

void SpacePropertyModel::onScenesChanged()
{
    if (anySpaceSelected())
        refresh();
}

// ---- The summary ----

SpaceSelectionSummary SpacePropertyModel::summarise(const bitvector& spaces) const
{
    SpaceSelectionSummary summary;
    summary.selectedSpaces = spaces;
    const std::size_t count = spaces.count();
    summary.anySelected = count != 0;
    summary.projectSpaceOnly = count == 1 && spaces.test(projectSpaceId);
    for (const std::size_t bit : Zelkor::setBitIds(spaces)) {
        const auto id = std::uint32_t(bit);
        const auto space = Archive::ConstObjectPtr<Space>::find(id);
        if (!space)
            continue;
        bool defaulted = false;
        summary.name.add(spaceDisplayName(id, false, &defaulted));
        summary.defaultName.add(space->getUserName().isEmpty());
        summary.number.add(space->userId().number());
        summary.type.add(space->getType());
        if (id != projectSpaceId)
            summary.colour.add(space->getColour());
        const SpaceLocation& location = space->getLocation();
        summary.x.add(location.position.x());
        summary.y.add(location.position.y());
        summary.parentSpace.add(location.spaceId);
        summary.hasFixtures =
            summary.hasFixtures || UsageTracker::getFixtureInstancesInSpace(id).any();
        summary.hasScenes = summary.hasScenes || UsageTracker::getScenesInSpace(id).any();
    }
    return summary;
}

void SpacePropertyModel::refresh()
{
    const SpaceSelectionSummary fresh = summarise(selection());
    SpaceSelectionSummary& cached = m_summary;
    cached.selectedSpaces = fresh.selectedSpaces;
    cached.hasFixtures = fresh.hasFixtures;
    cached.hasScenes = fresh.hasScenes;
    const bool nameChanged = storeChanged(cached.name, fresh.name);
    if (storeChanged(cached.defaultName, fresh.defaultName) || nameChanged)
        emitValueChanged(Name);
    if (storeChanged(cached.number, fresh.number)) {
        emitValueChanged(Number);
        emitFlagsChanged(Number);
    }
    if (storeChanged(cached.colour, fresh.colour))
        emitValueChanged(Colour);
    if (storeChanged(cached.type, fresh.type))
        emitValueChanged(Type);
    if (storeChanged(cached.x, fresh.x)) {
        emitValueChanged(X);
        emitFlagsChanged(X);
    }
    if (storeChanged(cached.y, fresh.y)) {
        emitValueChanged(Y);
        emitFlagsChanged(Y);
    }
    if (storeChanged(cached.parentSpace, fresh.parentSpace)) {
        emitFlagsChanged(X);
        emitFlagsChanged(Y);
    }
    if (storeChanged(cached.anySelected, fresh.anySelected))
        for (int id : propertyIds())
            emitFlagsChanged(id);
    if (storeChanged(cached.projectSpaceOnly, fresh.projectSpaceOnly))
        for (int id : {int(Colour), int(Type), int(X), int(Y)})
            emitFlagsChanged(id);
    updateActions();
}

// ---- The properties ----

std::vector<int> SpacePropertyModel::propertyIds() const
{
    return {Name, Number, Colour, Type, X, Y};
}

QVariant SpacePropertyModel::value(int propertyId) const
{
    const SpaceSelectionSummary& s = m_summary;
    switch (propertyId) {
    case Name:
        return cellValue(s.name);
    case Number:
        return cellValue(s.number);
    case Colour:
        return s.colour.hasValue() ? QVariant(QColor::fromRgba(s.colour.value())) : QVariant();
    case Type:
        return cellValue(s.type);
    case X:
        return cellValue(s.x);
    case Y:
        return cellValue(s.y);
    default:
        return QVariant();
    }
}

AbstractPropertyModel::Flags SpacePropertyModel::flags(int propertyId) const
{
    const SpaceSelectionSummary& s = m_summary;
    const Flags base = visibleEnabled(true, s.anySelected);
    const Flags visibleOnly = visibleEnabled(true, false);
    switch (propertyId) {
    case Name:
        return withPlaceholder(base, s.defaultName);
    case Number:
        return s.number.hasValue() ? base : visibleOnly;
    case Colour:
        return s.projectSpaceOnly ? visibleOnly : base;
    case Type:
        return s.projectSpaceOnly ? Flags() : base;
    case X:
        return !s.projectSpaceOnly && !s.x.isUnset() && s.parentSpace.hasValue() ? base
                                                                                 : visibleOnly;
    case Y:
        return !s.projectSpaceOnly && !s.y.isUnset() && s.parentSpace.hasValue() ? base
                                                                                 : visibleOnly;
    default:
        return base;
    }
}

// ---- The setters ----

template <class Command> bool SpacePropertyModel::push(std::unique_ptr<Command> command)
{
    TovikUndoManager* manager = engineUndoManager(m_engine);
    return manager && manager->push(command);
}

bool SpacePropertyModel::setValue(int propertyId, const QVariant& value)
{
    switch (propertyId) {
    case Name:
        return value.canConvert<QString>() && setName(value.toString());
    case Number: {
        const auto number = wholeNumber(value, 0, 0xFFFFFFFFll);
        return number && setNumber(unsigned(*number));
    }
    case Colour: {
        // A value that is no colour is refused rather than written as opaque black.
        const auto colour = colourValue(value);
        return colour && setColour(colour->rgba());
    }
    case Type: {
        const auto type = enumerationValue<SpaceType>(value, spaceTypeCount);
        return type && setType(*type);
    }
    case X: {
        const auto x = finiteNumber(value);
        return x && setX(*x);
    }
    case Y: {
        const auto y = finiteNumber(value);
        return y && setY(*y);
    }
    default:
        return false;
    }
}

bool SpacePropertyModel::setName(const QString& name)
{
    // An empty field over names that differ shows no text; taking it would blank them all.
    if (name.isEmpty() && !m_summary.name.hasValue())
        return false;
    return push(std::make_unique<SpaceNameCommand>(selection(), name, &Space::getUserName,
                                                   spaceModelText("Set Space Name"),
                                                   &Space::setUserName, true));
}

bool SpacePropertyModel::setNumber(unsigned int number)
{
    const bitvector& spaces = selection();
    if (spaces.count() != 1)
        return false;
    return push(std::make_unique<RenumberObjectsCommand<Space>>(
        Archive::ObjectId(spaces.find_first()), number, spaceModelText("Set Space Number")));
}

bool SpacePropertyModel::setColour(unsigned int argb)
{
    // The project space never takes a colour.
    bitvector spaces = selection();
    if (spaces.size() > projectSpaceId)
        spaces.reset(projectSpaceId);
    return push(std::make_unique<SpaceColourCommand>(spaces, argb, &Space::getColour,
                                                     spaceModelText("Set Space Colour"),
                                                     &Space::setColour, true));
}

bool SpacePropertyModel::setType(SpaceType type)
{
    if (std::uint8_t(type) >= spaceTypeCount)
        return false;
    return push(std::make_unique<SetSpaceTypeCommand>(selection(), type));
}

bool SpacePropertyModel::setX(double x)
{
    return std::isfinite(x) && setPosition(x, std::nullopt);
}

bool SpacePropertyModel::setY(double y)
{
    return std::isfinite(y) && setPosition(std::nullopt, y);
}

bool SpacePropertyModel::setPosition(std::optional<double> x, std::optional<double> y)
{
    return push(std::make_unique<SetSpacePositionCommand>(selection(), x, y));
}

// ---- The actions ----

QAction* SpacePropertyModel::action(int actionId) const
{
    switch (actionId) {
    case EditPixelGrid: {
        FixtureSamplerEditorAccess* editor = FixtureSamplerEditorAccess::of(m_engine);
        return editor ? editor->editPixelGridAction() : nullptr;
    }
    case TagScenes:
        return engineHelperLaunchAction(m_engine, tagSpaceScenesLaunchAction);
    case EnableSpaceEdits:
    case Delete:
    case EditEffectOrder:
    case CreateEmptyGroup:
        return m_actions[std::size_t(actionId)];
    default:
        return nullptr;
    }
}

void SpacePropertyModel::retranslate()
{
    StyleHooks::setActionText(m_actions[EnableSpaceEdits], spaceModelText("Enable space edits"),
                              spaceModelText("Allow modifications to the geometry of spaces"));
    StyleHooks::setActionText(m_actions[EditEffectOrder], spaceModelText("Edit effect order..."),
                              spaceModelText("Apply an order to fixtures for playback of effects"));
    StyleHooks::setActionText(m_actions[CreateEmptyGroup], spaceModelText("Create empty group"),
                              spaceModelText("Create an empty group"));
    StyleHooks::setActionText(m_actions[Delete], spaceModelText("Delete"),
                              spaceModelText("Delete the selected space"));
}

void SpacePropertyModel::setIcons()
{
    m_actions[EnableSpaceEdits]->setIcon(
        createThemeIcon(u"edit", {{QIcon::Normal, QIcon::Off}, {QIcon::Normal, QIcon::On}}));
    m_actions[Delete]->setIcon(
        createThemeIcon(u"delete", {{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}}));
    m_actions[EditEffectOrder]->setIcon(
        createThemeIcon(u"edit_fixture_order", {{QIcon::Normal, QIcon::Off}}));
}

void SpacePropertyModel::updateActions()
{
    const SpaceSelectionSummary& s = m_summary;
    const std::size_t count = s.selectedSpaces.count();
    m_actions[Delete]->setEnabled(s.anySelected && !s.projectSpaceOnly);
    m_actions[EditEffectOrder]->setEnabled(count == 1 && s.hasFixtures);
    if (s.anySelected && !isFeatureDisabled(tagsFeature))
        if (QAction* tagScenes = action(TagScenes))
            tagScenes->setVisible(s.hasScenes);
    m_actions[CreateEmptyGroup]->setEnabled(count == 1);
}

void SpacePropertyModel::deleteSpaces()
{
    // The command's own validity test refuses an empty or project-only set.
    push(std::make_unique<DeleteSpacesCommand>(selection(), true, m_engine));
}

void SpacePropertyModel::createEmptyGroup()
{
    const bitvector& spaces = selection();
    if (spaces.count() != 1)
        return;
    push(std::make_unique<CreateGroupCommand>(std::int32_t(spaces.find_first()), m_engine));
}
