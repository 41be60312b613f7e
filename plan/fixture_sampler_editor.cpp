#include "plan/fixture_sampler_editor.h"

#include "plan/scene_editing.h"

#include "commands/commit_fixture_sampler_editor_command.h"
#include "commands/set_fixture_sampler_position_command.h"
#include "commands/set_fixture_sampler_rect_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"
#include "zelkor_widgets/archive_command.h"

#include "widgets/theme_icons.h"

#include "appengine/engine_array_change.h"
#include "appengine/fixture_sampler_editor_state.h"
#include "appengine/geometry_cache.h"
#include "appengine/selection_engine_services.h"
#include "appengine/style_hooks.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"

#include "model/fixture_sampler.h"
#include "model/fixture_sampler_cache.h"
#include "model/object_display_names.h"
#include "model/pixel_matrix.h"
#include "model/programming/scene.h"
#include "model/space.h"

#include "operations/space_operations.h"

#include "zelkor_core/app/id_change_set.h"

#include "archive/archive_exception.h"
#include "archive/array_change.h"
#include "archive/edit_recordings.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include <QAbstractState>
#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <utility>

namespace {

constexpr Archive::ArrayId editedSpaceArray = 45;
constexpr int editedInstanceRow = 15;
constexpr int editedSamplerRow = 17;
constexpr int editedSpaceRow = 27;
constexpr int samplerPropertyMember = 39;

template <class T> bool listsObject(const std::vector<Archive::ConstObjectPtr<T>>& objects, int id)
{
    return std::any_of(objects.begin(), objects.end(),
                       [id](const auto& object) { return int(object.id()) == id; });
}

template <class T> bool changesObject(const Archive::ArrayChange<T>& change, int id)
{
    return std::any_of(change.changed.begin(), change.changed.end(),
                       [id](const auto& pair) { return int(pair.second.id()) == id; });
}

} // namespace

FixtureSamplerEditor::FixtureSamplerEditor(TovikAppEngine& engine)
    : m_engine(engine), m_stateText(new TovikStateText(this)), m_undoStack(new QUndoStack(this)),
      m_editAction(new QAction(this)), m_commitAction(new QAction(this)),
      m_cancelAction(new QAction(this)), m_renderer(std::make_unique<FixtureSamplerRenderer>(this))
{
    m_editAction->setEnabled(false);
    connectStates();
    connect(m_editAction, &QAction::triggered, this,
            [this] { postEvent(new ActivateFixtureSamplerEditorEvent()); });
    connect(m_commitAction, &QAction::triggered, this, [this] { onCommitted(); });
    connect(m_cancelAction, &QAction::triggered, this, [this] { onCancelled(); });
    SceneEditing::connectCurrentSceneChanged(SceneEditing::editorObject(m_engine), this,
                                             "onCurrentSceneChanged()");
    updateTexts();
    updateIcons();
}

FixtureSamplerEditor::~FixtureSamplerEditor() = default;

void FixtureSamplerEditor::connectStates()
{
    TovikStateMachine& machine = m_engine.stateMachine();
    if (auto* select = machine.findChild<QAbstractState*>(QStringLiteral("Select"))) {
        connect(select, &QAbstractState::entered, this, [this] {
            followSpaceSelection();
            lookUpSampler();
            m_editAction->setVisible(true);
        });
        connect(select, &QAbstractState::exited, this, [this] { m_editAction->setVisible(false); });
    }
    for (FixtureSamplerEditorState* state :
         {machine.editSpaceFixtureSampler(), machine.editSceneFixtureSampler()}) {
        if (!state)
            continue;
        state->setToolStateText(m_stateText);
        connect(state, &CommittableState::committed, this, [this] { onCommitted(); });
        connect(state, &CommittableState::cancelled, this, [this] { onCancelled(); });
        connect(state, &QAbstractState::entered, this, [this] { beginEdit(); });
        connect(state, &QAbstractState::exited, this, [this] { endEdit(); });
    }
}

void FixtureSamplerEditor::updateTexts()
{
    updateStateText();
    StyleHooks::setActionText(m_editAction, tr("Edit pixel grid..."),
                              tr("Modify the grid that applies fixtures to pixels in scenes"));
    StyleHooks::setActionText(m_commitAction, tr("Commit"), tr("Commit the changes"));
    StyleHooks::setActionText(m_cancelAction, tr("Cancel"), tr("Discard the changes"));
}

void FixtureSamplerEditor::updateIcons()
{
    m_renderer->updateColours();
    m_editAction->setIcon(
        createThemeIcon(u"edit_fixture_sampler", {ThemeIconVariant{QIcon::Normal, QIcon::Off},
                                                  ThemeIconVariant{QIcon::Disabled, QIcon::Off}}));
    m_commitAction->setIcon(
        createThemeIcon(u"commit", {ThemeIconVariant{QIcon::Normal, QIcon::Off}}));
    m_cancelAction->setIcon(
        createThemeIcon(u"cancel", {ThemeIconVariant{QIcon::Normal, QIcon::Off}}));
}

void FixtureSamplerEditor::updateStateText()
{
    m_stateText->setTitleText(
        tr("Editing matrix for %1...").arg(spaceDisplayName(std::uint32_t(m_spaceId))));
}

void FixtureSamplerEditor::setSpace(int spaceId)
{
    if (spaceId == m_spaceId)
        return;
    m_spaceId = spaceId;
    lookUpSampler();
    updateStateText();
}

void FixtureSamplerEditor::lookUpSampler()
{
    int samplerId = -1;
    if (m_spaceId != -1) {
        const auto space = Archive::findObject<Space>(Archive::ObjectId(m_spaceId));
        const std::uint32_t matrix = space ? space->getPixelMatrixId() : Archive::INVALID_OBJECT;
        if (matrix != Archive::INVALID_OBJECT && Archive::findObject<FixtureSampler>(matrix))
            samplerId = int(matrix);
    }
    m_samplerId = samplerId;
    // Only a space with a pixel matrix has a grid to edit.
    m_editAction->setEnabled(m_samplerId != -1);
    refreshRenderer();
}

bool FixtureSamplerEditor::selectStateActive() const
{
    auto* select = m_engine.stateMachine().findChild<QAbstractState*>(QStringLiteral("Select"));
    return select && select->active();
}

void FixtureSamplerEditor::followSpaceSelection()
{
    TovikSelectionManager* selection = engineSelectionManager(m_engine);
    if (!selection) {
        setSpace(-1);
        return;
    }
    const bitvector& spaces = selection->selection(editedSpaceArray);
    const auto first = spaces.find_first();
    const bool single = first != bitvector::npos && spaces.find_next(first) == bitvector::npos;
    setSpace(single ? int(first) : -1);
}

void FixtureSamplerEditor::onCurrentSceneChanged()
{
    SceneEditorAccess* editor = SceneEditing::editor(m_engine);
    const std::uint8_t type = SceneEditing::currentSceneType(editor);
    if (type == SceneEditing::noScene) {
        setSpace(-1);
        m_editAction->setVisible(false);
        return;
    }
    const Archive::ObjectId space = SceneEditing::currentSceneSpace(editor);
    setSpace(space == Archive::INVALID_OBJECT ? -1 : int(space));
    m_editAction->setVisible(type == Scene::Dynamic);
}

void FixtureSamplerEditor::onSelectionChanged(const IdChangeSet& deselected,
                                              const IdChangeSet& selected)
{
    if (!selectStateActive())
        return;
    if (deselected.contains(editedSpaceArray) || selected.contains(editedSpaceArray))
        followSpaceSelection();
}

void FixtureSamplerEditor::onArrayChange(int watchRow, const EngineArrayChange& change)
{
    if (watchRow == editedInstanceRow)
        refreshOccupiedCells();
    else if (watchRow == editedSamplerRow)
        onFixtureSamplersChanged(change);
    else if (watchRow == editedSpaceRow)
        onSpacesChanged(change);
}

void FixtureSamplerEditor::onFixtureSamplersChanged(const EngineArrayChange& change)
{
    const Archive::ArrayChange<FixtureSampler> own(change.signal());
    const Archive::ArrayChange<FixtureSampler>* record = change.record<FixtureSampler>();
    if (!record)
        record = &own;
    const bool lost = listsObject(record->removed, m_samplerId);
    if (lost)
        setSpace(-1);
    if (!record->added.empty()) {
        // A new sampler may complete the pixel matrix of the selected space.
        if (selectStateActive())
            followSpaceSelection();
        lookUpSampler();
    } else if (!lost && changesObject(*record, m_samplerId)) {
        refreshRenderer();
    }
}

void FixtureSamplerEditor::onSpacesChanged(const EngineArrayChange& change)
{
    const Archive::ArrayChange<Space> own(change.signal());
    const Archive::ArrayChange<Space>* record = change.record<Space>();
    if (!record)
        record = &own;
    // A removed space leaves nothing to offer.
    if (listsObject(record->removed, m_spaceId))
        setSpace(-1);
    else if (changesObject(*record, m_spaceId))
        lookUpSampler(); // its pixel matrix may have come or gone
}

void FixtureSamplerEditor::refreshOccupiedCells()
{
    if (m_samplerId == -1)
        return;
    if (const auto matrix = Archive::findObject<PixelMatrix>(std::uint32_t(m_samplerId)))
        m_renderer->setOccupiedCells(matrix->occupancy().inside());
}

void FixtureSamplerEditor::refreshRenderer()
{
    if (m_spaceId == -1 || m_samplerId == -1)
        return;
    const auto space = Archive::findObject<Space>(Archive::ObjectId(m_spaceId));
    if (!space || !Archive::findObject<FixtureSampler>(std::uint32_t(m_samplerId)))
        return;
    const auto sampler = std::uint32_t(m_samplerId);
    m_renderer->setSpaceColour(space->getColour());
    m_renderer->setGeometry(FixtureSamplerCache::getGeometry(sampler),
                            FixtureSamplerCache::getGrid(sampler));
    if (GeometryCache* geometry = engineGeometryCache(m_engine))
        m_renderer->setSpaceTransform(geometry->getTransform(std::uint32_t(m_spaceId)));
    refreshOccupiedCells();
}

void FixtureSamplerEditor::setPosition(const QPointF& position)
{
    if (TovikUndoManager* undo = engineUndoManager(m_engine)) {
        auto command = std::make_unique<SetFixtureSamplerPositionCommand>(m_samplerId, position);
        undo->push(command);
    }
}

void FixtureSamplerEditor::setRect(const QPointF& centre, const QSizeF& size)
{
    if (TovikUndoManager* undo = engineUndoManager(m_engine)) {
        auto command = std::make_unique<SetFixtureSamplerRectCommand>(m_samplerId, centre, size);
        undo->push(command);
    }
}

void FixtureSamplerEditor::showSamplerProperties(int samplerId)
{
    EngineService* service = m_engine.service(samplerPropertyMember);
    QObject* model = service ? service->object() : nullptr;
    if (model && model->metaObject()->indexOfMethod("setSampler(int)") >= 0)
        QMetaObject::invokeMethod(model, "setSampler", Q_ARG(int, samplerId));
}

void FixtureSamplerEditor::beginEdit()
{
    m_editing = true;
    m_editSpaceId = m_spaceId;
    m_editSamplerId = m_samplerId;
    TovikSelectionManager* selection = engineSelectionManager(m_engine);
    const int space = m_editSpaceId;
    if (selection && space != -1 &&
        selection->selection(editedSpaceArray).size() > std::size_t(space) &&
        selection->selection(editedSpaceArray).test(std::size_t(space))) {
        selection->selectSpace(Archive::ObjectId(space), 2);
        m_restoreSelection = [this, space] {
            if (TovikSelectionManager* manager = engineSelectionManager(m_engine))
                manager->selectSpace(Archive::ObjectId(space), 5);
        };
    }
    m_exitAction = [this] { discardEdits(); };
    showSamplerProperties(m_editSamplerId);
    refreshRenderer();
    if (TovikUndoManager* undo = engineUndoManager(m_engine))
        undo->pushStack(m_undoStack);
    m_cleanState = ArchiveCommand::cleanState();
    Archive::startRecordingEdits(0);
}

void FixtureSamplerEditor::endEdit()
{
    showSamplerProperties(-1);
    if (TovikUndoManager* undo = engineUndoManager(m_engine)) {
        const auto& stacks = undo->stacks();
        if (!stacks.empty() && stacks.front() == m_undoStack)
            undo->popStack();
    }
    m_undoStack->clear();
    m_editing = false;
    if (auto exit = std::exchange(m_exitAction, nullptr))
        exit();
    m_editSpaceId = -1;
    m_editSamplerId = -1;
    if (auto restore = std::exchange(m_restoreSelection, nullptr))
        restore();
}

void FixtureSamplerEditor::onCommitted()
{
    m_exitAction = [this] { commitEdits(); };
    postEvent(new DeactivateFixtureSamplerEditorEvent());
}

void FixtureSamplerEditor::onCancelled()
{
    postEvent(new DeactivateFixtureSamplerEditorEvent());
}

void FixtureSamplerEditor::commitEdits()
{
    Archive::EditUndoData recording = Archive::stopRecordingEdits(0);
    auto command =
        std::make_unique<CommitFixtureSamplerEditorCommand>(m_editSamplerId, std::move(recording));
    if (TovikUndoManager* undo = engineUndoManager(m_engine))
        undo->push(command);
}

void FixtureSamplerEditor::discardEdits()
{
    try {
        Archive::EditTransaction transaction(0);
        const Archive::EditUndoData recording = Archive::stopRecordingEdits(0);
        Archive::applyEditUndoData(recording, 0);
        transaction.commit();
        ArchiveCommand::editsReverted(m_cleanState, !recording.isEmpty());
    } catch (const Archive::archive_exception&) {
        // The transaction is rolled back; the state is left all the same, and the project keeps
        // the edits.
        ArchiveCommand::editsReverted(0, true);
        return;
    }
    if (m_editSpaceId != -1)
        PendaxOperations::rebuildSpaceTimelines(std::uint32_t(m_editSpaceId));
}

void FixtureSamplerEditor::postEvent(QEvent* event)
{
    m_engine.stateMachine().postEvent(event);
}
