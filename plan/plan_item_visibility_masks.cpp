#include "plan/plan_item_visibility_masks.h"

#include "plan/scene_editing.h"

#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_state_machine.h"

#include "model/plan_item_mask_state.h"

#include "archive/archive_exception.h"
#include "archive/const_object_ptr.h"
#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_change_signal.h"
#include "archive/object_ptr.h"

#include <QAbstractState>

#include <algorithm>

namespace {

constexpr Archive::ArrayId maskStateArray = 35;
constexpr Archive::ArrayId fixtureInstances = 4;
constexpr Archive::ArrayId stations = 50;
constexpr Archive::ArrayId scenes = 48;
constexpr Archive::ArrayId spaces = 45;
constexpr Archive::ArrayId backgroundElements = 51;
constexpr Archive::ArrayId rowArrays[] = {fixtureInstances, stations, scenes, spaces,
                                          backgroundElements};

QString rowText(Archive::ArrayId arrayId)
{
    switch (arrayId) {
    case fixtureInstances:
        return PlanItemVisibilityMasks::tr("Fixtures");
    case stations:
        return PlanItemVisibilityMasks::tr("Devices");
    case scenes:
        return PlanItemVisibilityMasks::tr("Scenes");
    case spaces:
        return PlanItemVisibilityMasks::tr("Spaces");
    default:
        return PlanItemVisibilityMasks::tr("Background");
    }
}

} // namespace

PlanItemVisibilityMasks::PlanItemVisibilityMasks(TovikAppEngine& engine, QObject* parent)
    : PlanItemVisibilityMaskAccess(parent),
      m_sceneEditorMask(SceneEditing::editor(engine), SceneEditing::editorObject(engine))
{
    for (const Archive::ArrayId arrayId : rowArrays)
        m_rows.push_back(Row{arrayId, {&m_allVisible}});
    connectModeStates(engine);
}

PlanItemVisibilityMasks::~PlanItemVisibilityMasks() = default;

void PlanItemVisibilityMasks::forceVisibleDuring(TovikAppEngine& engine, const char* stateName,
                                                 std::initializer_list<Archive::ArrayId> arrayIds)
{
    auto* state = engine.stateMachine().findChild<QAbstractState*>(QString::fromLatin1(stateName));
    if (!state)
        return;
    const std::vector<Archive::ArrayId> ids(arrayIds);
    connect(state, &QAbstractState::entered, this, [this, ids] {
        for (const Archive::ArrayId id : ids)
            pushItemMask(id, &m_allVisible);
    });
    connect(state, &QAbstractState::exited, this, [this, ids] {
        for (const Archive::ArrayId id : ids)
            popItemMask(id);
    });
}

void PlanItemVisibilityMasks::connectModeStates(TovikAppEngine& engine)
{
    forceVisibleDuring(engine, "FixturePainter", {fixtureInstances, spaces});
    forceVisibleDuring(engine, "ScenePainter", {scenes, spaces});
    forceVisibleDuring(engine, "StationPainter", {stations, spaces});
    forceVisibleDuring(engine, "SpacePainter", {spaces, fixtureInstances, stations});
    forceVisibleDuring(engine, "MoveFixtures", {spaces});
    forceVisibleDuring(engine, "EditFixtureOrder", {fixtureInstances});
    // The scene editor shows every fixture when fixtures are shown, else the edited scene's.
    auto* editor = engine.stateMachine().findChild<QAbstractState*>(QStringLiteral("SceneEditor"));
    if (!editor)
        return;
    connect(editor, &QAbstractState::entered, this, [this] {
        PlanItemMask* current = itemMask(fixtureInstances);
        pushItemMask(fixtureInstances, current == &m_allVisible
                                           ? static_cast<PlanItemMask*>(&m_allVisible)
                                           : &m_sceneEditorMask);
    });
    connect(editor, &QAbstractState::exited, this, [this] { popItemMask(fixtureInstances); });
}

PlanItemVisibilityMasks::Row* PlanItemVisibilityMasks::findRow(Archive::ArrayId arrayId)
{
    const auto found = std::find_if(m_rows.begin(), m_rows.end(),
                                    [arrayId](const Row& row) { return row.arrayId == arrayId; });
    return found == m_rows.end() ? nullptr : &*found;
}

const PlanItemVisibilityMasks::Row* PlanItemVisibilityMasks::rowAt(const QModelIndex& index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return nullptr;
    return &m_rows[static_cast<std::size_t>(index.row())];
}

PlanItemMask* PlanItemVisibilityMasks::itemMask(Archive::ArrayId arrayId) const
{
    const Row* row = const_cast<PlanItemVisibilityMasks*>(this)->findRow(arrayId);
    return row ? row->stack.back() : nullptr;
}

void PlanItemVisibilityMasks::emitRowChanged(const Row& row)
{
    emit itemMaskChanged(row.arrayId);
    const QModelIndex at = index(static_cast<int>(&row - m_rows.data()));
    emit dataChanged(at, at, {Qt::CheckStateRole});
}

void PlanItemVisibilityMasks::pushItemMask(Archive::ArrayId arrayId, PlanItemMask* mask)
{
    Row* row = findRow(arrayId);
    if (!row || !mask)
        return;
    row->stack.push_back(mask);
    emitRowChanged(*row);
}

void PlanItemVisibilityMasks::popItemMask(Archive::ArrayId arrayId)
{
    Row* row = findRow(arrayId);
    // The user's choice at the bottom stays.
    if (!row || row->stack.size() < 2)
        return;
    row->stack.pop_back();
    emitRowChanged(*row);
}

bool PlanItemVisibilityMasks::isAnyArrayHidden() const
{
    return std::any_of(m_rows.begin(), m_rows.end(),
                       [this](const Row& row) { return row.stack.back() == &m_noneVisible; });
}

bool PlanItemVisibilityMasks::isArrayEmpty(Archive::ArrayId arrayId) const
{
    if (!Archive::Database::exists(0))
        return true;
    switch (arrayId) {
    case spaces:
        return Archive::objectCount(spaces) < 2;
    case scenes:
        return Archive::objectCount(scenes) <= Archive::objectCount(spaces);
    default:
        return Archive::objectCount(arrayId) == 0;
    }
}

// ---- The stored choice ----

void PlanItemVisibilityMasks::applyHiddenKinds(const std::set<std::uint32_t>& hidden)
{
    for (Row& row : m_rows) {
        PlanItemMask* base =
            hidden.count(row.arrayId) ? static_cast<PlanItemMask*>(&m_noneVisible) : &m_allVisible;
        if (row.stack.front() == base)
            continue;
        row.stack.front() = base;
        emit itemMaskChanged(row.arrayId);
    }
}

void PlanItemVisibilityMasks::loadMaskState()
{
    const auto state =
        Archive::ConstObjectPtr<PlanItemMaskState>::find(PlanItemMaskState::singletonId);
    applyHiddenKinds(state ? state->hiddenKinds() : std::set<std::uint32_t>());
    emit dataChanged(index(0), index(rowCount() - 1), {Qt::CheckStateRole});
}

void PlanItemVisibilityMasks::resetMaskState()
{
    applyHiddenKinds({});
    emit dataChanged(index(0), index(rowCount() - 1), {Qt::CheckStateRole});
}

void PlanItemVisibilityMasks::onMaskStateChanged(const Archive::ObjectChangeSignal& signal)
{
    // A change without the object (the state removed) shows every kind.
    const Archive::ConstObjectPtr<PlanItemMaskState> state(signal.newVersion);
    applyHiddenKinds(state ? state->hiddenKinds() : std::set<std::uint32_t>());
}

void PlanItemVisibilityMasks::applyMaskState(const PlanItemMaskState& state)
{
    applyHiddenKinds(state.hiddenKinds());
}

bool PlanItemVisibilityMasks::commitArrayVisibility(Archive::ArrayId arrayId, bool visible)
{
    return Archive::runInTransaction([arrayId, visible] {
        auto state = Archive::ObjectPtr<PlanItemMaskState>::edit(PlanItemMaskState::singletonId);
        if (!state)
            throw Archive::archive_exception(Archive::ErrorCode::FindError,
                                             PlanItemMaskState::singletonId, maskStateArray);
        std::set<std::uint32_t> hidden = state->hiddenKinds();
        if (visible)
            hidden.erase(arrayId);
        else
            hidden.insert(arrayId);
        state->setHiddenKinds(hidden);
    });
}

// ---- Item model ----

int PlanItemVisibilityMasks::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant PlanItemVisibilityMasks::data(const QModelIndex& index, int role) const
{
    const Row* row = rowAt(index);
    if (!row)
        return {};
    if (role == Qt::DisplayRole)
        return rowText(row->arrayId);
    if (role == Qt::CheckStateRole) {
        const bool checked = row->stack.back() != &m_noneVisible && !isArrayEmpty(row->arrayId);
        return checked ? Qt::Checked : Qt::Unchecked;
    }
    return {};
}

bool PlanItemVisibilityMasks::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const Row* row = rowAt(index);
    if (!row || role != Qt::CheckStateRole)
        return false;
    // Anything that does not read as a check state counts as unchecked.
    QVariant state = value;
    const bool converted = state.convert(QMetaType::Int);
    const bool visible = converted && state.toInt() == Qt::Checked;
    if (!commitArrayVisibility(row->arrayId, visible))
        return false;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags PlanItemVisibilityMasks::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren;
    const Row* row = rowAt(index);
    if (row && row->stack.size() == 1 && !isArrayEmpty(row->arrayId))
        result |= Qt::ItemIsEnabled;
    return result;
}
