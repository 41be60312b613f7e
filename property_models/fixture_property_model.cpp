#include "property_models/fixture_property_model.h"

#include "property_models/common_cell_value.h"
#include "property_models/model_helper_runners.h"
#include "property_models/property_value_reading.h"

#include "commands/combine_fixture_instances_command.h"
#include "commands/create_group_command.h"
#include "commands/delete_fixture_instance_command.h"
#include "commands/delete_fixtures_command.h"
#include "commands/distribute_fixture_instance_positions_command.h"
#include "commands/offset_fixture_instance_angle_command.h"
#include "commands/offset_fixture_instance_position_command.h"
#include "commands/reflect_fixture_instances_command.h"
#include "commands/remove_fixtures_from_groups_command.h"
#include "commands/set_dali_min_max_ct_command.h"
#include "commands/set_fixture_instance_angle_command.h"
#include "commands/set_fixture_instance_location_command.h"
#include "commands/set_fixture_instance_position_command.h"
#include "commands/set_fixture_instance_size_command.h"
#include "commands/set_fixture_maximum_intensity.h"
#include "commands/set_fixture_order_command.h"
#include "commands/set_property_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"
#include "commands/unpatch_fixtures_command.h"

#include "models/item_model_engine_services.h"
#include "models/space_filter_model.h"
#include "models/space_model.h"

#include "plan/fixture_order_editor.h"
#include "plan/plan_editor_engine_services.h"

#include "widgets/fixture_painter_access.h"
#include "widgets/theme_icons.h"

#include "output/patch_cache.h"

#include "appengine/selection_engine_services.h"
#include "appengine/style_hooks.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"
#include "appengine/usage_tracker.h"

#include "zelkor_widgets/state_action.h"

#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/layout.h"
#include "model/object_display_names.h"

#include "zelkor_core/app/id_change_set.h"

#include "archive/const_object_ptr.h"

#include <QAbstractState>
#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr Archive::ArrayId fixtureSelectionArray = 2;
constexpr Archive::ArrayId instanceSelectionArray = 4;
constexpr std::uint32_t fixtureCanvasLayoutId = 0;
constexpr std::size_t daliSetCapacity = 2000;
constexpr std::uint32_t unsetEffectOrder = 0xFFFFFFFFu;
// The colour-temperature parameter; fixtures with it on some element and a single patch group
// are edited in the DALI section.
constexpr std::uint32_t colourTemperatureFunction = 4;
// The colour-temperature limit that the commands read as "this end not given".
constexpr std::int64_t highestKelvinLimit = 1000000;
// The fixture order editor's engine member; the action waits for it.
constexpr int orderEditorMember = 79;

using FixtureNameCommand = SetPropertyCommand<Fixture, QString, const QString&>;
using FixtureCurveCommand = SetPropertyCommand<Fixture, DimmerCurveId, DimmerCurveId>;
using InstanceShapeCommand = SetPropertyCommand<FixtureInstance, ElementShape, ElementShape>;

QString fixtureModelText(const char* text)
{
    return QCoreApplication::translate("FixturePropertyModel", text);
}

using PropertyValueReading::enumerationValue;
using PropertyValueReading::finiteNumber;
using PropertyValueReading::wholeNumber;

unsigned percentOfFraction(std::uint32_t fraction)
{
    return unsigned((std::uint64_t(fraction) * 100u + 32768u) / 65536u);
}

// The modes whose RDM addresses are not edited.
bool hidesRdmEditing(const CommonValue<int>& kind)
{
    return !kind.hasValue() || kind.value() == 0 || kind.value() == 9 || kind.value() == 11;
}

bool editsColourTemperature(const Fixture& fixture)
{
    if (fixture.daliType() == Fixture::notDali)
        return false;
    const auto model = Archive::ConstObjectPtr<FixtureModel>::find(fixture.fixtureModelId());
    return model && model->hasFunction(colourTemperatureFunction) &&
           model->patchGroupFootprint().size() <= 1;
}

template <class Visit> void forEachSetId(const bitvector& ids, Visit visit)
{
    for (auto bit = ids.find_first(); bit != bitvector::npos; bit = ids.find_next(bit))
        visit(Archive::ObjectId(bit));
}

struct FixtureActionText
{
    const char* text;
    const char* toolTip;
    const char* icon;
};

// By action index.
const FixtureActionText fixtureActionTexts[] = {
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Delete"),
     QT_TRANSLATE_NOOP("FixturePropertyModel", "Delete the selected fixtures"), "delete"},
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Clone"), nullptr, nullptr},
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Combine"), nullptr, nullptr},
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Create group from selection"),
     QT_TRANSLATE_NOOP("FixturePropertyModel",
                       "Create a new group containing the selected fixtures"),
     nullptr},
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Remove from all groups"), nullptr, nullptr},
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Align left"), nullptr, "align_left"},
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Align center (horizontally)"), nullptr,
     "align_h_center"},
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Align right"), nullptr, "align_right"},
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Align top"), nullptr, "align_top"},
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Align center (vertically)"), nullptr,
     "align_v_center"},
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Align bottom"), nullptr, "align_bottom"},
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Align with this horizontally"), nullptr, nullptr},
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Align with this vertically"), nullptr, nullptr},
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Distribute horizontally"), nullptr,
     "distribute_horizontally"},
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Distribute vertically"), nullptr,
     "distribute_vertically"},
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Reflect horizontally"), nullptr,
     "reflect_horizontally"},
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Reflect vertically"), nullptr,
     "reflect_vertically"},
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Remove from canvas"),
     QT_TRANSLATE_NOOP("FixturePropertyModel", "Remove the selected fixtures from the canvas"),
     nullptr},
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Edit effect order..."),
     QT_TRANSLATE_NOOP("FixturePropertyModel",
                       "Apply an order to fixtures for playback of effects"),
     "edit_fixture_order"},
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Unpatch"),
     QT_TRANSLATE_NOOP("FixturePropertyModel", "Remove the selected fixtures from the patch"),
     nullptr},
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Edit..."),
     QT_TRANSLATE_NOOP("FixturePropertyModel", "Edit the RDM addresses of the fixture"), nullptr},
};
static_assert(std::size(fixtureActionTexts) == FixturePropertyModel::ActionCount);

// Construction order: the canvas removal first, then the rest by index.
constexpr int fixtureActionCreationOrder[] = {17, 0,  1,  2,  3,  4,  5,  6,  7,  8, 9,
                                              10, 11, 12, 13, 14, 15, 16, 18, 19, 20};

void registerFixtureValueTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<DimmerCurveId>("DimmerCurveId");
        qRegisterMetaType<ElementShape>("ElementShape");
        qRegisterMetaType<std::vector<quint64>>();
        // Editors that list the choices by number read the enumerations as numbers.
        QMetaType::registerConverter<DimmerCurveId, int>([](DimmerCurveId id) { return int(id); });
        QMetaType::registerConverter<ElementShape, int>(
            [](ElementShape shape) { return int(shape); });
        return true;
    }();
    Q_UNUSED(registered)
}

} // namespace

// ---- Construction and the engine's hooks ----

FixturePropertyModel::FixturePropertyModel(TovikAppEngine& engine, QObject* parent)
    : AbstractPropertyModel(parent), m_engine(engine), m_daliFixtures(daliSetCapacity)
{
    registerFixtureValueTypes();
    createActions();
    SpaceModel* spaces = engineSpaceModel(engine);
    GeometryCache* geometry = engineGeometryCache(engine);
    if (spaces && geometry) {
        m_spaceFilter = new SpaceFilterModel(*geometry, this);
        m_spaceFilter->setSourceModel(spaces);
    }
    if (auto* select = m_engine.stateMachine().findChild<QAbstractState*>(QStringLiteral("Select")))
        connect(select, &QAbstractState::activeChanged, this, [this] { updateActions(); });
    followOrderEditor();
    retranslate();
}

void FixturePropertyModel::followOrderEditor()
{
    auto* state =
        m_engine.stateMachine().findChild<QAbstractState*>(QStringLiteral("EditFixtureOrder"));
    if (!state)
        return;
    // The editor is looked up on entry: it may be created after this model.
    connect(state, &QAbstractState::entered, this, [this] {
        if (FixtureOrderEditor* editor = engineFixtureOrderEditor(m_engine)) {
            connect(editor, &FixtureOrderEditor::orderChanged, this, [this] { refresh(); });
            refresh();
        }
    });
    connect(state, &QAbstractState::exited, this, [this] {
        if (FixtureOrderEditor* editor = engineFixtureOrderEditor(m_engine)) {
            disconnect(editor, nullptr, this, nullptr);
            refresh();
        }
    });
}

FixturePropertyModel::~FixturePropertyModel() = default;

void FixturePropertyModel::createActions()
{
    for (int index : fixtureActionCreationOrder) {
        QAction* action = nullptr;
        if (index == EditEffectOrder) {
            auto* state = m_engine.stateMachine().findChild<QAbstractState*>(
                QStringLiteral("EditFixtureOrder"));
            auto* stateAction = new StateAction(state, this);
            stateAction->setEventTypes(ActivateFixtureOrderEditorEvent::type(),
                                       DeactivateFixtureOrderEditorEvent::type());
            action = stateAction;
        } else {
            action = new QAction(this);
            connect(action, &QAction::triggered, this, [this, index] { triggerAction(index); });
        }
        action->setEnabled(false);
        m_actions[std::size_t(index)] = action;
    }
    m_actions[RemoveFromCanvas]->setShortcuts(
        {QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)});
    m_actions[CreateGroup]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
}

void FixturePropertyModel::onSelectionChanged(const IdChangeSet& deselected,
                                              const IdChangeSet& selected)
{
    const auto touches = [](const IdChangeSet& set) {
        return set.contains(fixtureSelectionArray) || set.contains(instanceSelectionArray);
    };
    if (!touches(deselected) && !touches(selected))
        return;
    updateDaliFixtures();
    refresh();
}

bool FixturePropertyModel::anySelected() const
{
    return selection(fixtureSelectionArray).any() || selection(instanceSelectionArray).any();
}

void FixturePropertyModel::onFixturesChanged()
{
    if (anySelected())
        refresh();
}

void FixturePropertyModel::onFixtureInstancesChanged()
{
    if (anySelected())
        refresh();
}

void FixturePropertyModel::onLayoutsChanged()
{
    updateCanvasSize();
}

void FixturePropertyModel::updateCanvasSize()
{
    const auto layout = Archive::ConstObjectPtr<Layout>::find(fixtureCanvasLayoutId);
    if (!layout || layout->getSize() == m_canvasSize)
        return;
    m_canvasSize = layout->getSize();
    emitValueChanged(CanvasSize);
}

const bitvector& FixturePropertyModel::selection(std::uint32_t arrayId) const
{
    static const bitvector none;
    const TovikSelectionManager* manager = engineSelectionManager(m_engine);
    return manager ? manager->selection(arrayId) : none;
}

void FixturePropertyModel::refresh()
{
    // The space box finds the value it shows among the spaces it lists: narrow the list to the
    // selection first, then send the values.
    if (m_spaceFilter)
        m_spaceFilter->setFixtureInstances(selection(instanceSelectionArray));
    refreshFixtures(selection(fixtureSelectionArray));
    refreshFixtureInstances(selection(instanceSelectionArray));
    updateActions();
}

void FixturePropertyModel::updateDaliFixtures()
{
    const bool had = m_daliFixtures.any();
    m_daliFixtures.reset();
    forEachSetId(selection(fixtureSelectionArray), [this](Archive::ObjectId id) {
        const auto fixture = Archive::ConstObjectPtr<Fixture>::find(id);
        if (fixture && id < m_daliFixtures.size() && editsColourTemperature(*fixture))
            m_daliFixtures.set(id);
    });
    if (had != m_daliFixtures.any())
        emitFlagsChanged(DaliSection);
}

// ---- The summaries ----

FixtureSelectionSummary FixturePropertyModel::summariseFixtures(const bitvector& fixtures) const
{
    FixtureSelectionSummary summary;
    summary.spaceEditable = true;
    summary.orderEditable = true;
    const TovikSelectionManager* manager = engineSelectionManager(m_engine);
    const bitvector& selectedInstances = selection(instanceSelectionArray);
    // One scratch set for every fixture's instances; most selections share one model.
    bitvector instancesOfFixture(selectedInstances.size());
    std::uint32_t lastModelId = Archive::INVALID_OBJECT;
    QString lastModelName;
    int lastModelKind = -1;
    const FixtureOrderEditor* orderEditor = engineFixtureOrderEditor(m_engine);
    const FixtureOrderEditor* drawnOrders =
        orderEditor && orderEditor->isActive() ? orderEditor : nullptr;
    forEachSetId(fixtures, [&](Archive::ObjectId id) {
        const auto fixture = Archive::ConstObjectPtr<Fixture>::find(id);
        if (!fixture)
            return;
        if (fixture->fixtureModelId() != lastModelId) {
            lastModelId = fixture->fixtureModelId();
            const auto model = Archive::ConstObjectPtr<FixtureModel>::find(lastModelId);
            lastModelName = model ? model->spec().name : QString();
            lastModelKind = model ? int(model->spec().modelClass) : -1;
        }
        summary.typeName.add(lastModelName);
        summary.modelKind.add(lastModelKind);
        summary.name.add(fixtureDisplayName(id));
        summary.number.add(fixture->userId().number());
        summary.rdmUids.add(fixture->rdmUids());
        const std::uint32_t space = UsageTracker::getContainingSpace(id);
        const bool inSpace = space != Archive::INVALID_OBJECT;
        if (inSpace)
            summary.space.add(space);
        summary.inSpace.add(inSpace);
        if (summary.spaceEditable &&
            (!inSpace || !allInstancesSelected(id, selectedInstances, instancesOfFixture, manager)))
            summary.spaceEditable = false;
        summary.maximumIntensity.add(percentOfFraction(fixture->maximumIntensity()));
        summary.dimmerCurve.add(fixture->getDimmerCurve());
        if (id < m_daliFixtures.size() && m_daliFixtures.test(id)) {
            summary.minimumColourTemperature.add(
                fixture->daliProperties().minimumColourTemperature);
            summary.maximumColourTemperature.add(
                fixture->daliProperties().maximumColourTemperature);
        }
        // While the order editor runs, the order it proposes; else the stored one.
        if (drawnOrders) {
            const int order = drawnOrders->orderOf(id);
            if (order != -1)
                summary.effectOrder.add(std::uint32_t(order));
        } else if (fixture->effectOrder() != unsetEffectOrder) {
            summary.effectOrder.add(fixture->effectOrder());
        }
        if (UsageTracker::countInstancesOfFixture(id) == 0)
            summary.orderEditable = false;
    });
    return summary;
}

// The selection manager's allInstancesSelected without a fresh instance set per fixture.
bool FixturePropertyModel::allInstancesSelected(Archive::ObjectId fixtureId,
                                                const bitvector& selectedInstances,
                                                bitvector& scratch,
                                                const TovikSelectionManager* manager)
{
    if (!manager)
        return false;
    UsageTracker::getInstancesOfFixture(fixtureId, scratch);
    const bool all = scratch.size() == selectedInstances.size()
                         ? scratch.is_subset_of(selectedInstances)
                         : manager->allInstancesSelected(fixtureId);
    scratch.resize(selectedInstances.size());
    scratch.reset();
    return all;
}

FixtureInstanceSelectionSummary
FixturePropertyModel::summariseInstances(const bitvector& instances) const
{
    FixtureInstanceSelectionSummary summary;
    double right = std::numeric_limits<double>::lowest();
    double bottom = std::numeric_limits<double>::lowest();
    forEachSetId(instances, [&](Archive::ObjectId id) {
        const auto instance = Archive::ConstObjectPtr<FixtureInstance>::find(id);
        if (!instance)
            return;
        const QPointF& position = instance->getPosition();
        summary.shape.add(instance->getPlanShape());
        summary.x.add(position.x());
        summary.y.add(position.y());
        summary.width.add(instance->getWidth());
        summary.height.add(instance->getHeight());
        summary.angle.add(instance->getAngle());
        summary.left = std::min(summary.left, position.x());
        summary.top = std::min(summary.top, position.y());
        right = std::max(right, position.x());
        bottom = std::max(bottom, position.y());
    });
    if (!summary.x.isUnset()) {
        summary.boxWidth = right - summary.left;
        summary.boxHeight = bottom - summary.top;
    }
    return summary;
}

void FixturePropertyModel::refreshFixtures(const bitvector& fixtures)
{
    FixtureSelectionSummary fresh = summariseFixtures(fixtures);
    FixtureSelectionSummary& cached = m_fixtures;
    const auto update = [](auto& stored, auto& next) {
        if (stored == next)
            return false;
        stored = std::move(next);
        return true;
    };
    if (update(cached.typeName, fresh.typeName))
        emitValueChanged(Type);
    if (update(cached.modelKind, fresh.modelKind))
        emitFlagsChanged(RdmUids);
    if (update(cached.name, fresh.name)) {
        emitValueChanged(Name);
        emitFlagsChanged(Name);
    }
    if (update(cached.number, fresh.number)) {
        emitValueChanged(Number);
        emitFlagsChanged(Number);
    }
    if (update(cached.rdmUids, fresh.rdmUids))
        emitValueChanged(RdmUids);
    const bool spaceChanged = cached.space != fresh.space;
    const bool spaceEditableChanged = cached.spaceEditable != fresh.spaceEditable;
    cached.space = fresh.space;
    cached.spaceEditable = fresh.spaceEditable;
    if (spaceChanged || spaceEditableChanged) {
        emitValueChanged(Space);
        for (int id : {int(Space), int(PlacementSection), int(AppearanceSection), int(X), int(Y)})
            emitFlagsChanged(id);
    }
    cached.inSpace = fresh.inSpace;
    if (update(cached.maximumIntensity, fresh.maximumIntensity))
        emitValueChanged(MaximumIntensity);
    if (update(cached.dimmerCurve, fresh.dimmerCurve))
        emitValueChanged(DimmerCurve);
    if (update(cached.minimumColourTemperature, fresh.minimumColourTemperature))
        emitValueChanged(MinimumColourTemperature);
    if (update(cached.maximumColourTemperature, fresh.maximumColourTemperature))
        emitValueChanged(MaximumColourTemperature);
    const bool orderEditableChanged = cached.orderEditable != fresh.orderEditable;
    cached.orderEditable = fresh.orderEditable;
    if (update(cached.effectOrder, fresh.effectOrder)) {
        emitValueChanged(EffectOrder);
        emitFlagsChanged(EffectOrder);
    } else if (orderEditableChanged) {
        emitFlagsChanged(EffectOrder);
    }
}

void FixturePropertyModel::refreshFixtureInstances(const bitvector& instances)
{
    FixtureInstanceSelectionSummary fresh = summariseInstances(instances);
    FixtureInstanceSelectionSummary& cached = m_instances;
    const auto update = [this](auto& stored, const auto& next, int id) {
        if (stored == next)
            return;
        stored = next;
        emitValueChanged(id);
        emitFlagsChanged(id);
    };
    update(cached.shape, fresh.shape, Shape);
    update(cached.x, fresh.x, X);
    update(cached.y, fresh.y, Y);
    update(cached.width, fresh.width, Width);
    update(cached.height, fresh.height, Height);
    update(cached.angle, fresh.angle, Angle);
    cached.left = fresh.left;
    cached.top = fresh.top;
    cached.boxWidth = fresh.boxWidth;
    cached.boxHeight = fresh.boxHeight;
}

// ---- The properties ----

std::vector<int> FixturePropertyModel::propertyIds() const
{
    std::vector<int> ids(PropertyCount);
    for (int id = 0; id < PropertyCount; ++id)
        ids[std::size_t(id)] = id;
    return ids;
}

QVariant FixturePropertyModel::value(int propertyId) const
{
    const FixtureSelectionSummary& f = m_fixtures;
    const FixtureInstanceSelectionSummary& i = m_instances;
    switch (propertyId) {
    case Type:
        return commonCellValue(f.typeName);
    case Name:
        return commonCellValue(f.name);
    case Number:
        return commonCellValue(f.number);
    case RdmUids:
        return f.rdmUids.hasValue() ? QVariant::fromValue(std::vector<quint64>(
                                          f.rdmUids.value().begin(), f.rdmUids.value().end()))
                                    : QVariant();
    case Space:
        return commonCellValue(f.space);
    case MaximumIntensity:
        return commonCellValue(f.maximumIntensity);
    case DimmerCurve:
        return commonCellValue(f.dimmerCurve);
    case MinimumColourTemperature:
        return commonCellValue(f.minimumColourTemperature);
    case MaximumColourTemperature:
        return commonCellValue(f.maximumColourTemperature);
    case Shape:
        return commonCellValue(i.shape);
    case X:
        return commonCellValue(i.x);
    case Y:
        return commonCellValue(i.y);
    case Width:
        return commonCellValue(i.width);
    case Height:
        return commonCellValue(i.height);
    case Angle:
        return i.angle.hasValue() ? QVariant(int(i.angle.value())) : QVariant();
    case EffectOrder:
        return commonCellValue(f.effectOrder);
    case CanvasSize:
        return m_canvasSize;
    default:
        return QVariant();
    }
}

AbstractPropertyModel::Flags FixturePropertyModel::flags(int propertyId) const
{
    const FixtureSelectionSummary& f = m_fixtures;
    const FixtureInstanceSelectionSummary& i = m_instances;
    switch (propertyId) {
    case PlacementSection:
    case AppearanceSection:
        return visibleEnabledFlags(!f.space.isUnset(), true);
    case DaliSection:
        return visibleEnabledFlags(m_daliFixtures.any(), true);
    case Name:
        return visibleEnabledFlags(!f.name.isUnset(), true);
    case Number:
        return visibleEnabledFlags(!f.number.isUnset(), f.number.hasValue());
    case RdmUids:
        return visibleEnabledFlags(!hidesRdmEditing(f.modelKind), true);
    case Space:
        return visibleEnabledFlags(!f.space.isUnset(), f.spaceEditable);
    case Shape:
        return visibleEnabledFlags(!i.shape.isUnset(), true);
    case X:
        return visibleEnabledFlags(!i.x.isUnset(), f.space.hasValue());
    case Y:
        return visibleEnabledFlags(!i.y.isUnset(), f.space.hasValue());
    case Width:
        return visibleEnabledFlags(!i.width.isUnset(), true);
    case Height:
        return visibleEnabledFlags(!i.height.isUnset(), true);
    case Angle:
        return visibleEnabledFlags(!i.angle.isUnset(), true);
    case EffectOrder:
        return visibleEnabledFlags(!f.effectOrder.isUnset(), f.orderEditable);
    default:
        return visibleEnabledFlags(true, true);
    }
}

// ---- The setters ----

template <class Command> bool FixturePropertyModel::push(std::unique_ptr<Command> command)
{
    TovikUndoManager* manager = engineUndoManager(m_engine);
    return manager && manager->push(command);
}

bool FixturePropertyModel::setValue(int propertyId, const QVariant& value)
{
    const bitvector& fixtures = selection(fixtureSelectionArray);
    const bitvector& instances = selection(instanceSelectionArray);
    switch (propertyId) {
    case Name:
        return setName(value);
    case Number:
        return setNumber(value);
    case Space:
        return setSpace(value);
    case MaximumIntensity: {
        const auto percent = wholeNumber(value, 0, 100);
        return percent && push(std::make_unique<SetFixtureMaximumIntensity>(
                              fixtures, int(Fixture::intensityFromPercent(unsigned(*percent)))));
    }
    case DimmerCurve: {
        const auto curve = enumerationValue<DimmerCurveId>(value, DimmerCurveCount);
        return curve &&
               push(std::make_unique<FixtureCurveCommand>(
                   fixtures, *curve, &Fixture::getDimmerCurve,
                   fixtureModelText("Set Fixture Dimmer Curve"), &Fixture::setDimmerCurve, false));
    }
    case MinimumColourTemperature:
        return setColourTemperature(value, true);
    case MaximumColourTemperature:
        return setColourTemperature(value, false);
    case Shape: {
        const auto shape = enumerationValue<ElementShape>(value, ElementShapeCount);
        return shape &&
               push(std::make_unique<InstanceShapeCommand>(
                   instances, *shape, &FixtureInstance::getPlanShape,
                   fixtureModelText("Set Fixture Shape"), &FixtureInstance::setPlanShape, false));
    }
    case X: {
        const auto x = finiteNumber(value);
        return x && setPosition(*x, std::nullopt);
    }
    case Y: {
        const auto y = finiteNumber(value);
        return y && setPosition(std::nullopt, *y);
    }
    case Width:
    case Height:
        return setSize(value, propertyId == Width);
    case Angle: {
        const auto angle = wholeNumber(value, std::numeric_limits<std::int32_t>::min(),
                                       std::numeric_limits<std::int32_t>::max());
        if (!angle)
            return false;
        const int wrapped = int(((*angle % 360) + 360) % 360);
        return push(std::make_unique<SetFixtureInstanceAngleCommand>(instances, wrapped));
    }
    case EffectOrder:
        return setEffectOrder(value);
    default:
        return false;
    }
}

bool FixturePropertyModel::setName(const QVariant& value)
{
    if (!value.canConvert<QString>())
        return false;
    const QString name = value.toString();
    // An empty field over names that differ shows no text; taking it would blank them all.
    if (name.isEmpty() && !m_fixtures.name.hasValue())
        return false;
    return push(std::make_unique<FixtureNameCommand>(
        selection(fixtureSelectionArray), name, &Fixture::getUserName,
        fixtureModelText("Set Fixture Name"), &Fixture::setUserName, true));
}

bool FixturePropertyModel::setNumber(const QVariant& value)
{
    const bitvector& fixtures = selection(fixtureSelectionArray);
    if (fixtures.count() != 1)
        return false;
    const auto number = wholeNumber(value, 0, std::numeric_limits<std::uint32_t>::max());
    return number && push(std::make_unique<SetFixtureNumberCommand>(
                         Archive::ObjectId(fixtures.find_first()), unsigned(*number)));
}

bool FixturePropertyModel::setSpace(const QVariant& value)
{
    const auto space = wholeNumber(value, 0, std::numeric_limits<std::uint32_t>::max() - 1);
    return space &&
           push(std::make_unique<SetFixtureInstanceLocationCommand>(
               selection(instanceSelectionArray), std::uint32_t(*space), QPointF(), m_engine));
}

bool FixturePropertyModel::setSize(const QVariant& value, bool width)
{
    const auto length = wholeNumber(value, 0, 65535);
    if (!length)
        return false;
    const std::optional<int> given = int(*length);
    return push(std::make_unique<SetFixtureInstanceSizeCommand>(selection(instanceSelectionArray),
                                                                width ? given : std::nullopt,
                                                                width ? std::nullopt : given));
}

bool FixturePropertyModel::setColourTemperature(const QVariant& value, bool minimum)
{
    const auto kelvin = wholeNumber(value, 0, highestKelvinLimit);
    if (!kelvin)
        return false;
    const int given = int(*kelvin);
    const int open = SetDaliMinMaxCtCommand::notGiven;
    // The command names its step after the limit given.
    return push(std::make_unique<SetDaliMinMaxCtCommand>(
        m_daliFixtures, minimum ? std::make_pair(given, open) : std::make_pair(open, given)));
}

bool FixturePropertyModel::setEffectOrder(const QVariant& value)
{
    const auto order = wholeNumber(value, 0, std::numeric_limits<std::uint32_t>::max());
    if (!order)
        return false;
    const int place = int(std::clamp<std::int64_t>(*order, SetFixtureOrderCommand::lowestOrder,
                                                   SetFixtureOrderCommand::highestOrder));
    SetFixtureOrderCommand::OrderMap orders;
    forEachSetId(selection(fixtureSelectionArray),
                 [&](Archive::ObjectId id) { orders.emplace(id, place); });
    return push(std::make_unique<SetFixtureOrderCommand>(orders));
}

bool FixturePropertyModel::setPosition(std::optional<double> x, std::optional<double> y)
{
    return push(std::make_unique<SetFixtureInstancePositionCommand>(
        selection(instanceSelectionArray), x, y));
}

bool FixturePropertyModel::offsetValue(int propertyId, const QVariant& delta)
{
    const bitvector& instances = selection(instanceSelectionArray);
    switch (propertyId) {
    case X:
    case Y: {
        const auto step = finiteNumber(delta);
        if (!step)
            return false;
        const QPointF offset = propertyId == X ? QPointF(*step, 0.0) : QPointF(0.0, *step);
        return push(std::make_unique<OffsetFixtureInstancePositionCommand>(instances, offset));
    }
    case Angle: {
        const auto step = wholeNumber(delta, std::numeric_limits<std::int32_t>::min(),
                                      std::numeric_limits<std::int32_t>::max());
        return step &&
               push(std::make_unique<OffsetFixtureInstanceAngleCommand>(instances, int(*step)));
    }
    default:
        return false;
    }
}

// ---- The actions ----

QAction* FixturePropertyModel::action(int actionId) const
{
    if (actionId < 0 || actionId >= ActionCount)
        return nullptr;
    return m_actions[std::size_t(actionId)];
}

void FixturePropertyModel::retranslate()
{
    for (int index = 0; index < ActionCount; ++index)
        applyActionText(index);
}

void FixturePropertyModel::applyActionText(int index)
{
    const FixtureActionText& text = fixtureActionTexts[index];
    QString toolTip = text.toolTip ? fixtureModelText(text.toolTip) : QString();
    if (index == EditRdmUids && !ModelHelperRunners::isAvailable(ModelHelperKind::EditRdmUids))
        toolTip = ModelHelperRunners::unavailableText();
    StyleHooks::setActionText(m_actions[std::size_t(index)], fixtureModelText(text.text), toolTip);
}

void FixturePropertyModel::setIcons()
{
    for (int index = 0; index < ActionCount; ++index) {
        const char* icon = fixtureActionTexts[index].icon;
        if (!icon)
            continue;
        const QString name = QString::fromLatin1(icon);
        const QIcon themed = index == EditEffectOrder
                                 ? createThemeIcon(name, {{QIcon::Normal, QIcon::Off}})
                                 : createThemeIcon(name, {{QIcon::Normal, QIcon::Off},
                                                          {QIcon::Disabled, QIcon::Off}});
        m_actions[std::size_t(index)]->setIcon(themed);
    }
}

bool FixturePropertyModel::inOneSpace() const
{
    return m_fixtures.inSpace.hasValue() && m_fixtures.inSpace.value() &&
           m_fixtures.space.hasValue();
}

void FixturePropertyModel::updateActions()
{
    const std::size_t fixtureCount = selection(fixtureSelectionArray).count();
    const std::size_t instanceCount = selection(instanceSelectionArray).count();
    const bool oneSpace = inOneSpace();
    const auto* select =
        m_engine.stateMachine().findChild<QAbstractState*>(QStringLiteral("Select"));
    const auto enable = [this](int index, bool on) {
        m_actions[std::size_t(index)]->setEnabled(on);
    };

    enable(Delete, fixtureCount >= 1);
    enable(RemoveFromCanvas, select && select->active() && instanceCount >= 1);
    enable(Combine, fixtureCount >= 2 && oneSpace && instanceCount >= 1);
    enable(CreateGroup, oneSpace);
    enable(RemoveFromGroups, fixtureCount >= 1);
    enable(EditEffectOrder, oneSpace && m_engine.service(orderEditorMember) != nullptr);
    PatchCache* patch = PatchCache::instance();
    enable(Unpatch,
           patch && fixtureCount >= 1 && patch->hasRecordsForAny(selection(fixtureSelectionArray)));
    enable(EditRdmUids,
           fixtureCount == 1 && ModelHelperRunners::isAvailable(ModelHelperKind::EditRdmUids));
    // A runner may be registered after the texts were set: the tool tip follows it.
    applyActionText(EditRdmUids);
    enable(Clone, instanceCount == 1 && FixturePainterAccess::of(m_engine) != nullptr);
    const bool arrange = instanceCount >= 2 && oneSpace;
    for (int index = AlignLeft; index <= AlignWithThisVertically; ++index)
        enable(index, arrange);
    enable(ReflectHorizontally, arrange);
    enable(ReflectVertically, arrange);
    enable(DistributeHorizontally, instanceCount >= 3 && oneSpace);
    enable(DistributeVertically, instanceCount >= 3 && oneSpace);
}

void FixturePropertyModel::alignWithInstance(bool horizontally)
{
    QAction* action = m_actions[horizontally ? AlignWithThisHorizontally : AlignWithThisVertically];
    bool ok = false;
    const unsigned id = action->data().toUInt(&ok);
    // Without a target the action has nothing to align with.
    if (!ok)
        return;
    const auto instance = Archive::ConstObjectPtr<FixtureInstance>::find(id);
    if (!instance)
        return;
    if (horizontally)
        setPosition(instance->getPosition().x(), std::nullopt);
    else
        setPosition(std::nullopt, instance->getPosition().y());
}

void FixturePropertyModel::triggerAction(int index)
{
    const bitvector& fixtures = selection(fixtureSelectionArray);
    const bitvector& instances = selection(instanceSelectionArray);
    const FixtureInstanceSelectionSummary& box = m_instances;
    switch (index) {
    case Delete:
        if (fixtures.any())
            push(std::make_unique<DeleteFixturesCommand>(fixtures, m_engine));
        break;
    case RemoveFromCanvas:
        if (instances.any())
            push(std::make_unique<DeleteFixtureInstanceCommand>(instances, m_engine));
        break;
    case Combine: {
        bool ok = false;
        const unsigned target = m_actions[Combine]->data().toUInt(&ok);
        if (ok)
            push(std::make_unique<CombineFixtureInstancesCommand>(instances, target, m_engine));
        break;
    }
    case Clone:
        if (instances.any())
            if (FixturePainterAccess* painter = FixturePainterAccess::of(m_engine))
                painter->cloneInstance(Archive::ObjectId(instances.find_first()));
        break;
    case CreateGroup:
        push(std::make_unique<CreateGroupCommand>(fixtures, m_engine));
        break;
    case RemoveFromGroups:
        push(std::make_unique<RemoveFixturesFromGroupsCommand>(fixtures, m_engine));
        break;
    case AlignLeft:
        setPosition(box.left, std::nullopt);
        break;
    case AlignHorizontalCenter:
        setPosition(box.left + box.boxWidth / 2, std::nullopt);
        break;
    case AlignRight:
        setPosition(box.left + box.boxWidth, std::nullopt);
        break;
    case AlignTop:
        setPosition(std::nullopt, box.top);
        break;
    case AlignVerticalCenter:
        setPosition(std::nullopt, box.top + box.boxHeight / 2);
        break;
    case AlignBottom:
        setPosition(std::nullopt, box.top + box.boxHeight);
        break;
    case AlignWithThisHorizontally:
    case AlignWithThisVertically:
        alignWithInstance(index == AlignWithThisHorizontally);
        break;
    case DistributeHorizontally:
    case DistributeVertically:
        push(std::make_unique<DistributeFixtureInstancePositionsCommand>(
            instances, index == DistributeHorizontally ? Qt::Horizontal : Qt::Vertical));
        break;
    case ReflectHorizontally:
        push(std::make_unique<ReflectFixtureInstancesCommand>(instances, Qt::Horizontal,
                                                              box.left + box.boxWidth / 2));
        break;
    case ReflectVertically:
        push(std::make_unique<ReflectFixtureInstancesCommand>(instances, Qt::Vertical,
                                                              box.top + box.boxHeight / 2));
        break;
    case Unpatch:
        if (PatchCache* patch = PatchCache::instance())
            push(std::make_unique<UnpatchFixturesCommand>(patch->recordsOfFixtures(fixtures),
                                                          m_engine));
        break;
    case EditRdmUids:
        if (fixtures.count() == 1) {
            ModelHelperTarget target;
            target.id = std::uint32_t(fixtures.find_first());
            ModelHelperRunners::run(ModelHelperKind::EditRdmUids, m_engine, target);
        }
        break;
    default:
        break;
    }
}

// ---- The number command ----

SetFixtureNumberCommand::SetFixtureNumberCommand(Archive::ObjectId fixture, unsigned int number,
                                                 QUndoCommand* parent)
    : RenumberObjectsCommand<Fixture>(
          fixture, number, QCoreApplication::translate("QObject", "Set Fixture Number"), parent)
{
}

SetFixtureNumberCommand::~SetFixtureNumberCommand() = default;

std::uint32_t SetFixtureNumberCommand::numberOwner(Archive::ObjectId objectId) const
{
    return objectId;
}
