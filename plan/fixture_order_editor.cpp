#include "plan/fixture_order_editor.h"

#include "commands/set_fixture_order_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/fixture_order_state.h"
#include "appengine/geometry_cache.h"
#include "appengine/selection_engine_services.h"
#include "appengine/style_hooks.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"
#include "appengine/usage_tracker.h"

#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/object_display_names.h"

#include "archive/const_object_ptr.h"

#include "zelkor_widgets/undo_command_id.h"

#include <QAction>
#include <QUndoStack>

#include <algorithm>
#include <iterator>

namespace {

constexpr Archive::ArrayId orderedFixtureArray = 2;
constexpr int exclusiveSelection = 5;

int clampedOrder(int number)
{
    return std::clamp(number, FixtureOrderEditor::lowestOrder, FixtureOrderEditor::highestOrder);
}

} // namespace

FixtureOrderEditor::FixtureOrderEditor(TovikAppEngine& engine)
    : m_incrementAction(new QAction(this)), m_decrementAction(new QAction(this)), m_engine(engine),
      m_undoStack(new QUndoStack(this)), m_spaceId(Archive::INVALID_OBJECT),
      m_fixtures(fixtureCapacity), m_instances(instanceCapacity)
{
    // The editor's panel finds the actions by these names.
    m_incrementAction->setObjectName(QStringLiteral("incrementAction"));
    m_decrementAction->setObjectName(QStringLiteral("decrementAction"));
    m_incrementAction->setShortcut(QKeySequence(Qt::Key_Plus));
    m_decrementAction->setShortcut(QKeySequence(Qt::Key_Minus));
    connect(m_incrementAction, &QAction::triggered, this, [this] { incrementSelection(); });
    connect(m_decrementAction, &QAction::triggered, this, [this] { decrementSelection(); });
    if (FixtureOrderState* state = m_engine.stateMachine().editFixtureOrder()) {
        state->setToolStateText(&m_stateText);
        connect(state, &CommittableState::committed, this, &FixtureOrderEditor::onCommitted);
        connect(state, &CommittableState::cancelled, this, &FixtureOrderEditor::onCancelled);
        connect(state, &QAbstractState::entered, this, &FixtureOrderEditor::onEntered);
        connect(state, &QAbstractState::exited, this, &FixtureOrderEditor::onExited);
    }
    updateTexts();
}

// A stack still in the undo group leaves it when it is destroyed.
FixtureOrderEditor::~FixtureOrderEditor() = default;

void FixtureOrderEditor::updateTexts()
{
    updateStateText();
    StyleHooks::setActionText(m_incrementAction, tr("Increment"),
                              tr("Manually move the selected fixtures up the order"));
    StyleHooks::setActionText(m_decrementAction, tr("Decrement"),
                              tr("Manually move the selected fixtures down the order"));
}

void FixtureOrderEditor::updateStateText()
{
    const QString space =
        m_spaceId == Archive::INVALID_OBJECT ? QString() : spaceDisplayName(m_spaceId);
    m_stateText.setTitleText(tr("Setting effect order for %1...").arg(space));
    m_stateText.setTipText(tr("Press +/- to increment/decrement. Press Escape to cancel."));
}

// ---- State ----

bool FixtureOrderEditor::isActive() const
{
    const FixtureOrderState* state = m_engine.stateMachine().editFixtureOrder();
    return state && state->active();
}

QAction* FixtureOrderEditor::commitAction() const
{
    const FixtureOrderState* state = m_engine.stateMachine().editFixtureOrder();
    return state ? state->commitAction() : nullptr;
}

QAction* FixtureOrderEditor::cancelAction() const
{
    const FixtureOrderState* state = m_engine.stateMachine().editFixtureOrder();
    return state ? state->cancelAction() : nullptr;
}

void FixtureOrderEditor::onEntered()
{
    load();
    updateStateText();
    m_exitAction = [this] { reset(); };
    if (TovikUndoManager* undo = engineUndoManager(m_engine))
        undo->pushStack(m_undoStack);
}

void FixtureOrderEditor::onExited()
{
    if (TovikUndoManager* undo = engineUndoManager(m_engine))
        undo->popStack(m_undoStack);
    m_undoStack->clear();
    // The exit action may set a new one (none does); take it out before running it.
    std::function<void()> exit = std::move(m_exitAction);
    m_exitAction = nullptr;
    if (exit)
        exit();
}

void FixtureOrderEditor::onCommitted()
{
    m_exitAction = [this] { commit(); };
    m_engine.stateMachine().postEvent(new DeactivateFixtureOrderEditorEvent);
}

void FixtureOrderEditor::onCancelled()
{
    m_engine.stateMachine().postEvent(new DeactivateFixtureOrderEditorEvent);
}

void FixtureOrderEditor::load()
{
    m_orderTable.clear();
    const TovikSelectionManager* selection = engineSelectionManager(m_engine);
    m_spaceId = selection ? selection->activeSpace() : Archive::INVALID_OBJECT;
    m_fixtures = m_spaceId == Archive::INVALID_OBJECT
                     ? bitvector(fixtureCapacity)
                     : UsageTracker::getFixturesInSpace(m_spaceId, 1);
    m_fixtures.resize(fixtureCapacity);
    for (auto id = m_fixtures.find_first(); id != bitvector::npos; id = m_fixtures.find_next(id)) {
        const auto fixture = Archive::ConstObjectPtr<Fixture>::find(Archive::ObjectId(id));
        if (fixture)
            m_orderTable.insert({std::uint32_t(id), std::int32_t(fixture->effectOrder())});
        else
            m_fixtures.reset(id);
    }
    m_instances = bitvector(instanceCapacity);
    UsageTracker::getInstancesOfFixtures(m_fixtures, m_instances);
    emit orderChanged(m_fixtures);
}

void FixtureOrderEditor::reset()
{
    m_spaceId = Archive::INVALID_OBJECT;
    m_fixtures.reset();
    m_instances.reset();
    m_orderTable.clear();
}

void FixtureOrderEditor::commit()
{
    SetFixtureOrderCommand::OrderMap orders;
    for (const OrderEntry& entry : m_orderTable.get<ByFixture>())
        orders.emplace(entry.fixtureId, entry.order);
    auto command = std::make_unique<SetFixtureOrderCommand>(orders);
    if (TovikUndoManager* undo = engineUndoManager(m_engine))
        undo->push(command);
    reset();
}

// ---- Queries ----

int FixtureOrderEditor::orderOf(std::uint32_t fixtureId) const
{
    const auto& byFixture = m_orderTable.get<ByFixture>();
    const auto found = byFixture.find(fixtureId);
    return found == byFixture.end() ? -1 : found->order;
}

bitvector FixtureOrderEditor::fixturesWithOrder(int number) const
{
    bitvector fixtures(fixtureCapacity);
    const auto range = m_orderTable.get<ByOrder>().equal_range(number);
    for (auto it = range.first; it != range.second; ++it)
        if (it->fixtureId < fixtureCapacity)
            fixtures.set(it->fixtureId);
    return fixtures;
}

std::vector<int> FixtureOrderEditor::usedOrderNumbers() const
{
    std::vector<int> numbers;
    int previous = 0;
    const auto& byOrder = m_orderTable.get<ByOrder>();
    for (auto it = byOrder.lower_bound(lowestOrder); it != byOrder.end();
         it = byOrder.upper_bound(it->order)) {
        if (it->order != previous + 1)
            numbers.push_back(-1);
        numbers.push_back(it->order);
        previous = it->order;
    }
    return numbers;
}

std::pair<std::uint32_t, std::uint32_t>
FixtureOrderEditor::orderRange(const bitvector& fixtureIds) const
{
    std::pair<std::uint32_t, std::uint32_t> range(0xFFFFFFFFu, 0);
    const auto& byFixture = m_orderTable.get<ByFixture>();
    for (auto id = fixtureIds.find_first(); id != bitvector::npos; id = fixtureIds.find_next(id)) {
        const auto found = byFixture.find(std::uint32_t(id));
        if (found == byFixture.end())
            continue;
        const auto number = std::uint32_t(found->order);
        range.first = std::min(range.first, number);
        range.second = std::max(range.second, number);
    }
    return range;
}

// Navigation walks the numbered fixtures only: one without a stored number (-1) is never a step,
// so Tab cannot stick on it.
int FixtureOrderEditor::nextOrder(int number, bool wrap) const
{
    const auto& byOrder = m_orderTable.get<ByOrder>();
    const auto first = byOrder.lower_bound(lowestOrder);
    if (first == byOrder.end())
        return -1;
    if (number >= lowestOrder && byOrder.count(number) != 0) {
        const auto next = byOrder.upper_bound(number);
        if (next != byOrder.end())
            return next->order;
    }
    return wrap ? first->order : -1;
}

int FixtureOrderEditor::previousOrder(int number) const
{
    const auto& byOrder = m_orderTable.get<ByOrder>();
    const auto first = byOrder.lower_bound(lowestOrder);
    if (first == byOrder.end())
        return -1;
    const auto at = byOrder.lower_bound(number);
    if (number >= lowestOrder && at != byOrder.end() && at->order == number && at != first)
        return std::prev(at)->order;
    return std::prev(byOrder.end())->order;
}

int FixtureOrderEditor::highestSelectedOrder() const
{
    int highest = -1;
    const bitvector selected = selectedFixtures();
    const auto& byFixture = m_orderTable.get<ByFixture>();
    for (auto id = selected.find_first(); id != bitvector::npos; id = selected.find_next(id)) {
        const auto found = byFixture.find(std::uint32_t(id));
        if (found != byFixture.end())
            highest = std::max(highest, int(found->order));
    }
    return highest;
}

bitvector FixtureOrderEditor::selectedFixtures() const
{
    const TovikSelectionManager* selection = engineSelectionManager(m_engine);
    return selection ? selection->selection(orderedFixtureArray) : bitvector(fixtureCapacity);
}

void FixtureOrderEditor::selectFixturesWithOrder(int number, int flags)
{
    if (TovikSelectionManager* selection = engineSelectionManager(m_engine))
        selection->selectFixtures(fixturesWithOrder(number), flags);
}

// ---- Edits ----

void FixtureOrderEditor::incrementSelection()
{
    stepFixtures(selectedFixtures(), 1, tr("Increment Effect Order"));
}

void FixtureOrderEditor::decrementSelection()
{
    stepFixtures(selectedFixtures(), -1, tr("Decrement Effect Order"));
}

void FixtureOrderEditor::incrementFixture(std::uint32_t fixtureId)
{
    // An id outside the fixture array has no entry: the step changes nothing.
    bitvector fixtures(fixtureCapacity);
    if (fixtureId < fixtureCapacity)
        fixtures.set(fixtureId);
    stepFixtures(fixtures, 1, tr("Increment Effect Order"));
}

void FixtureOrderEditor::decrementFixture(std::uint32_t fixtureId)
{
    // An id outside the fixture array has no entry: the step changes nothing.
    bitvector fixtures(fixtureCapacity);
    if (fixtureId < fixtureCapacity)
        fixtures.set(fixtureId);
    stepFixtures(fixtures, -1, tr("Decrement Effect Order"));
}

void FixtureOrderEditor::stepFixtures(const bitvector& fixtureIds, int delta, const QString& text)
{
    OrderTable table = m_orderTable;
    auto& byFixture = table.get<ByFixture>();
    for (auto id = fixtureIds.find_first(); id != bitvector::npos; id = fixtureIds.find_next(id)) {
        const auto found = byFixture.find(std::uint32_t(id));
        if (found != byFixture.end())
            byFixture.modify(found, [delta](OrderEntry& entry) {
                entry.order = clampedOrder(int(entry.order) + delta);
            });
    }
    push(text, std::move(table), bitvector(fixtureIds), true);
}

void FixtureOrderEditor::setSelectionOrder(int number)
{
    if (number == 0)
        number = lowestOrder;
    else if (number < 0 || number > highestOrder)
        number = highestOrder;
    const bitvector selected = selectedFixtures();
    OrderTable table = m_orderTable;
    auto& byFixture = table.get<ByFixture>();
    for (auto id = selected.find_first(); id != bitvector::npos; id = selected.find_next(id)) {
        const auto found = byFixture.find(std::uint32_t(id));
        if (found != byFixture.end())
            byFixture.modify(found, [number](OrderEntry& entry) { entry.order = number; });
    }
    push(tr("Set Effect Order"), std::move(table), bitvector(selected), true);
}

void FixtureOrderEditor::applyScanOrder(Zelkor::Edge corner, ScanOrder scanOrder, int firstNumber)
{
    if (const std::optional<OrderPattern> pattern = patternFor(corner, scanOrder))
        applyPattern(*pattern, firstNumber);
}

void FixtureOrderEditor::applyPattern(OrderPattern pattern, int firstNumber)
{
    if (!isActive() || orderPatternName(pattern).isEmpty())
        return;
    GeometryCache* geometry = engineGeometryCache(m_engine);
    std::vector<OrderItem> items;
    for (auto id = m_instances.find_first(); id != bitvector::npos;
         id = m_instances.find_next(id)) {
        const auto instance = Archive::ConstObjectPtr<FixtureInstance>::find(Archive::ObjectId(id));
        if (!instance)
            continue;
        const SpaceLocation location =
            geometry ? geometry->remapLocation(instance->getLocation(), m_spaceId)
                     : instance->getLocation();
        items.push_back({instance->getFixtureId(), location.position});
    }
    OrderNumbering numbering = numberByPattern(std::move(items), pattern, firstNumber);
    OrderTable table;
    for (const auto& [fixtureId, number] : numbering.numbers)
        table.insert({fixtureId, std::int32_t(number)});
    push(tr("Set Effect Order to %1").arg(orderPatternName(pattern)), std::move(table),
         std::move(numbering.fixtures), false);
}

void FixtureOrderEditor::push(const QString& text, OrderTable table, bitvector changed,
                              bool mergeable)
{
    // Outside its state the editor is idle and holds no table to change.
    if (!isActive())
        return;
    m_undoStack->push(
        new SetOrderCommand(text, this, std::move(table), std::move(changed), mergeable));
}

void FixtureOrderEditor::exchangeTable(OrderTable& table, const bitvector& changed)
{
    m_orderTable.swap(table);
    emit orderChanged(changed);
}

// ---- Navigation ----

void FixtureOrderEditor::selectExclusively(const bitvector& fixtureIds)
{
    if (TovikSelectionManager* selection = engineSelectionManager(m_engine))
        selection->selectFixtures(fixtureIds, exclusiveSelection);
}

void FixtureOrderEditor::selectNextOrder()
{
    const auto& byOrder = m_orderTable.get<ByOrder>();
    if (byOrder.empty())
        return;
    const auto first = byOrder.lower_bound(lowestOrder);
    if (first == byOrder.end())
        return;
    const int highest = highestSelectedOrder();
    selectExclusively(
        fixturesWithOrder(highest >= lowestOrder ? nextOrder(highest, true) : first->order));
}

void FixtureOrderEditor::selectPreviousOrder()
{
    const auto& byOrder = m_orderTable.get<ByOrder>();
    if (byOrder.empty())
        return;
    if (byOrder.lower_bound(lowestOrder) == byOrder.end())
        return;
    const std::uint32_t lowest = orderRange(selectedFixtures()).first;
    selectExclusively(fixturesWithOrder(lowest != 0xFFFFFFFFu ? previousOrder(int(lowest))
                                                              : std::prev(byOrder.end())->order));
}

// ---- Services ----

void FixtureOrderEditor::retranslate()
{
    updateTexts();
}

QObject* FixtureOrderEditor::object()
{
    return this;
}

void FixtureOrderEditor::selectNext()
{
    selectNextOrder();
}

void FixtureOrderEditor::selectPrevious()
{
    selectPreviousOrder();
}

bitvector FixtureOrderEditor::orderInstances() const
{
    return m_instances;
}

std::vector<int> FixtureOrderEditor::orderSteps() const
{
    return usedOrderNumbers();
}

bitvector FixtureOrderEditor::fixturesAtPosition(int position) const
{
    return fixturesWithOrder(position);
}

// ---- SetOrderCommand ----

FixtureOrderEditor::SetOrderCommand::SetOrderCommand(const QString& text,
                                                     FixtureOrderEditor* editor, OrderTable&& table,
                                                     bitvector&& changed, bool mergeable)
    : QUndoCommand(text), m_editor(editor), m_table(std::move(table)),
      m_changed(std::move(changed)), m_mergeable(mergeable)
{
}

FixtureOrderEditor::SetOrderCommand::~SetOrderCommand() = default;

void FixtureOrderEditor::SetOrderCommand::undo()
{
    m_editor->exchangeTable(m_table, m_changed);
}

void FixtureOrderEditor::SetOrderCommand::redo()
{
    m_editor->exchangeTable(m_table, m_changed);
}

int FixtureOrderEditor::SetOrderCommand::id() const
{
    static const int commandId = nextUndoCommandId++;
    return commandId;
}

bool FixtureOrderEditor::SetOrderCommand::mergeWith(const QUndoCommand* other)
{
    const auto* step = dynamic_cast<const SetOrderCommand*>(other);
    if (!step || !m_mergeable || !step->m_mergeable || step->m_changed != m_changed)
        return false;
    setText(step->text());
    return true;
}
