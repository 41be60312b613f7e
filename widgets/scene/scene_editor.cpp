#include "widgets/scene/scene_editor.h"

#include "widgets/scene/timeline/timeline_element_painter.h"
#include "widgets/scene/timeline/timeline_engine_services.h"

#include "widgets/scene/modify_editor_look_command.h"
#include "widgets/scene/preset/tovik_preset_template_element_editor.h"

#include "widgets/rebuild_progress_action.h"

#include "commands/edit_undo_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"
#include "zelkor_widgets/archive_command.h"

#include "editor/editor.h"

#include "appengine/flush_queued_calls.h"
#include "appengine/scene_editor_state.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"
#include "appengine/tovik_state_text.h"
#include "appengine/usage_tracker.h"

#include "build/build_task.h"

#include "operations/pendax_operations.h"
#include "operations/static_scene_looks.h"

#include "model/fixture.h"
#include "model/media_clip.h"
#include "model/object_display_names.h"
#include "model/programming/colour_data_state.h"
#include "model/programming/preset_template_state.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"

#include "zelkor_core/app/app_user_interface.h"
#include "zelkor_core/debug_print.h"

#include "archive/archive_exception.h"
#include "archive/edit_recordings.h"
#include "archive/edit_transaction.h"
#include "archive/object_ptr.h"

#include <QAbstractState>

#include <utility>

namespace {

constexpr std::size_t scopeBits = 2000;
constexpr Archive::ArrayId sceneKind = 48;
constexpr Archive::ArrayId fixtureKind = 2;
constexpr std::int32_t spaceAndSubSpaces = 2;
constexpr int reselectFlags = 5;
constexpr std::uint32_t writtenLookTag = 4095;

// The look member of a committed static scene or timeline, kept alive with that version.
template <class T> LookReference lookOfObject(std::uint32_t objectId)
{
    const auto object = Archive::ConstObjectPtr<T>::find(objectId);
    if (!object)
        return {};
    return LookReference(std::shared_ptr<const Look>(object.sharedPointer(), &object->look()));
}

void queueStaticSceneRebuilds(std::uint32_t staticSceneId)
{
    PendaxOperations::TimelineOperationsMap rebuilds;
    PendaxOperations::collectStaticSceneTimelineOperations(staticSceneId, rebuilds);
    BuildTask::queueRebuilds(rebuilds);
}

// Adds the timeline's complete change codes to the set and queues them; nothing when the
// timeline is gone.
void queueTimelineRebuild(std::uint32_t timelineId, TimelineBuilder::Operations& codes)
{
    const auto timeline = Archive::ConstObjectPtr<Timeline>::find(timelineId);
    if (!timeline)
        return;
    timeline->collectAllChanges(codes);
    BuildTask::queueControllerRebuild(timelineId, codes);
}

std::uint32_t timelineSequence(std::uint32_t timelineId)
{
    const auto timeline = Archive::ConstObjectPtr<Timeline>::find(timelineId);
    return timeline ? timeline.sequence() : 0;
}

} // namespace

SceneEditor::SceneEditor(TovikAppEngine& engine)
    : m_engine(engine), m_editor(Editor::instance()), m_fixturesInScope(scopeBits),
      m_instancesInScope(scopeBits), m_icmyEditor(m_editor), m_directColourEditor(m_editor),
      m_extendedFunctionEditor(m_editor), m_rowModel(&engine),
      m_elementEditor(&engine, &m_rowModel), m_transitionModel(*this)
{
    if (SceneEditorState* sceneState = state()) {
        connect(sceneState, &CommittableState::committed, this, &SceneEditor::onCommitted);
        connect(sceneState, &CommittableState::cancelled, this, &SceneEditor::onCancelled);
        connect(sceneState, &QAbstractState::exited, this, &SceneEditor::onStateExited);
    }
    m_rebuildProgressAction = new RebuildProgressAction(this);
    if (m_editor)
        connect(m_editor, &Editor::rebuildEditorRequest, this,
                &SceneEditor::onRebuildEditorRequest);
    m_rowModel.setElementSelector(
        [this](const bitvector& ids) { m_elementEditor.setSelection(ids); });
    updateTitle();
    m_elementEditor.retranslate();
    m_elementEditor.updateIcons();
}

SceneEditor::~SceneEditor() = default;

// ---- Opening and closing ----

void SceneEditor::setCurrentScene(int sceneId)
{
    if (sceneId == -1 || sceneId == m_currentSceneId || m_projectClosed)
        return;
    const auto scene = Archive::ConstObjectPtr<Scene>::find(Archive::ObjectId(sceneId));
    // An id that names no scene changes nothing, and the Off scene is never edited.
    if (!scene || scene->type() == Scene::Off)
        return;
    if (m_currentSceneId != -1)
        closeEdit(m_undoStack.index() != 0);
    m_currentSceneId = sceneId;
    openEdit();
    updateTitle();
    postStateEvent(new ActivateSceneEditorEvent);
    emit currentSceneChanged(m_currentSceneId);
    updateSelection();
}

void SceneEditor::openEdit()
{
    m_scene = Archive::ConstObjectPtr<Scene>::find(Archive::ObjectId(m_currentSceneId));
    m_undoIndexConnection =
        connect(&m_undoStack, &QUndoStack::indexChanged, this, &SceneEditor::onUndoIndexChanged);
    if (TovikUndoManager* undo = engineUndoManager(m_engine))
        undo->pushStack(&m_undoStack);
    const std::uint8_t type = currentType();
    m_fixturesInScope =
        UsageTracker::getFixturesInSpace(m_scene->location().spaceId, spaceAndSubSpaces);
    if (m_fixturesInScope.size() < scopeBits)
        m_fixturesInScope.resize(scopeBits);
    if (type == Scene::Static || type == Scene::Dynamic) {
        for (auto id = m_fixturesInScope.find_first(); id != bitvector::npos;
             id = m_fixturesInScope.find_next(id)) {
            const auto fixture = Archive::ConstObjectPtr<Fixture>::find(Archive::ObjectId(id));
            if (!fixture)
                continue;
            for (const std::uint32_t element : fixture->elementIds()) {
                if (element >= m_instancesInScope.size())
                    m_instancesInScope.resize(std::size_t(element) + 1);
                m_instancesInScope.set(element);
            }
        }
    }
    if (type == Scene::Timeline) {
        m_rowModel.setTimeline(m_scene->content());
        updateTimescale();
    } else if (type == Scene::Dynamic) {
        m_rowModel.setTimeline(m_scene->content());
        m_editor->setDynamicMode(true);
        openLook<Timeline>(m_scene->content());
        // A dynamic scene's one preset is what its properties panel edits, so it starts selected.
        m_elementEditor.selectAll();
        updateTimescale();
    } else if (type == Scene::Static) {
        openLook<StaticScene>(m_scene->content());
    }
    m_cleanState = ArchiveCommand::cleanState();
    Archive::startRecordingEdits(0);
}

template <class T> void SceneEditor::openLook(std::uint32_t objectId)
{
    m_lookObjectId = std::int32_t(objectId);
    const auto object = Archive::ConstObjectPtr<T>::find(objectId);
    // A look deleted in the meantime stays closed.
    if (!object || !m_editor)
        return;
    m_editor->setLookProvider(shared_from_this());
    refreshAdapterValues();
    m_look = object->look();
    m_lookModifiedConnection =
        connect(m_editor, &Editor::lookModified, this, &SceneEditor::onLookModified);
    m_transitionModel.setScene(Archive::ObjectId(m_currentSceneId));
}

void SceneEditor::closeLook()
{
    m_lookObjectId = -1;
    if (m_editor)
        m_editor->setLookProvider(nullptr);
    disconnect(m_lookModifiedConnection);
    m_transitionModel.setScene(Archive::INVALID_OBJECT);
}

void SceneEditor::closeEdit(bool commit)
{
    disconnect(m_undoIndexConnection);
    TovikUndoManager* undo = engineUndoManager(m_engine);
    if (commit) {
        // The step reaches the project's stack before that stack is active again.
        std::unique_ptr<EditUndoCommand> command = takeEditCommand();
        if (undo)
            undo->popStackAndPush(&m_undoStack, command);
    } else {
        if (undo)
            undo->popStack(&m_undoStack);
        discardEdit();
    }
    const std::uint8_t type = currentType();
    if (type == Scene::Timeline) {
        m_rowModel.clearTimeline();
    } else if (type == Scene::Dynamic) {
        closeLook();
        m_editor->setDynamicMode(false);
        m_rowModel.clearTimeline();
    } else if (type == Scene::Static) {
        closeLook();
    }
    m_undoStack.clear();
    m_fixturesInScope.reset();
    m_instancesInScope.reset();
}

void SceneEditor::forgetScene()
{
    m_currentSceneId = -1;
    m_scene = {};
    emit currentSceneChanged(-1);
}

void SceneEditor::deactivate()
{
    const std::int32_t old = m_currentSceneId;
    forgetScene();
    postStateEvent(new DeactivateSceneEditorEvent);
    reselectScene(old);
}

void SceneEditor::reselectScene(std::int32_t sceneId)
{
    if (TovikSelectionManager* selection = engineSelectionManager(m_engine))
        selection->selectScene(Archive::ObjectId(sceneId), reselectFlags);
}

bool SceneEditor::requestClose()
{
    const std::uint8_t type = currentType();
    if (m_currentSceneId == -1 || type == Scene::None)
        return false;
    const int answer = askCommitOrDiscard();
    if (answer == 2)
        return false;
    const std::int32_t old = m_currentSceneId;
    closeEdit(answer == 0);
    forgetScene();
    // The mode's selection filter is still in place until the machine has left the mode, which
    // can be after this object's queued calls ran: the scene is selected again on the exit.
    m_reselectOnExit = old;
    return true;
}

void SceneEditor::onCommitted()
{
    if (m_currentSceneId == -1)
        return;
    closeEdit(true);
    deactivate();
}

void SceneEditor::onCancelled()
{
    if (m_currentSceneId == -1 || confirmDiscard() == 2)
        return;
    closeEdit(false);
    deactivate();
}

void SceneEditor::onStateExited()
{
    if (m_currentSceneId == -1) {
        const std::int32_t pending = std::exchange(m_reselectOnExit, -1);
        if (pending != -1)
            QMetaObject::invokeMethod(
                this, [this, pending] { reselectScene(pending); }, Qt::QueuedConnection);
        return;
    }
    const std::int32_t old = m_currentSceneId;
    closeEdit(false);
    forgetScene();
    reselectScene(old);
}

void SceneEditor::applyMediaClip(int mediaClipId)
{
    const std::uint8_t type = currentType();
    if (type != Scene::Dynamic && type != Scene::Timeline)
        return;
    const auto clip = Archive::ConstObjectPtr<MediaClip>::find(Archive::ObjectId(mediaClipId));
    const auto state =
        Archive::ConstObjectPtr<PresetTemplateState>::find(PresetTemplateState::fixedId);
    if (!clip || !state)
        return;
    const auto found = state->templateIds.find(clip->resourceId());
    if (found == state->templateIds.end() || found->second == PresetTemplates::noPresetTemplateId)
        return;
    // Without a selection the clip becomes the element painter's preset.
    if (m_elementEditor.selection().any())
        m_elementEditor.getElementEditor().setPresetTemplateId(found->second);
    else if (TimelineElementPainter* painter = engineTimelineElementPainter(m_engine))
        painter->setPresetTemplateId(found->second);
}

// ---- Look edits ----

void SceneEditor::onLookModified(int sequenceNum)
{
    m_undoStack.push(new ModifyEditorLookCommand(m_editor, m_look, sequenceNum));
    m_editor->getLook(m_look);
    // A dynamic scene's timeline plays the new look at once; a static scene shows it through
    // the Editor's preview until the commit.
    if (currentType() == Scene::Dynamic)
        writeLook();
}

bool SceneEditor::writeLook()
{
    const std::uint8_t type = currentType();
    if ((type != Scene::Static && type != Scene::Dynamic) || m_lookObjectId == -1)
        return false;
    const auto objectId = std::uint32_t(m_lookObjectId);
    try {
        Archive::EditTransaction transaction(0);
        Look look;
        m_editor->getLook(look);
        // An unchanged look is not written again, so an edit without changes records none.
        if (type == Scene::Dynamic) {
            look.setSourceNumber(writtenLookTag);
            const auto current = Archive::ConstObjectPtr<Timeline>::findCurrent(objectId);
            if (!current)
                return false;
            if (current->look() == look)
                return true;
            Archive::ObjectPtr<Timeline>::edit(objectId)->setLook(look);
        } else {
            const auto current = Archive::ConstObjectPtr<StaticScene>::findCurrent(objectId);
            if (!current)
                return false;
            if (current->look() == look)
                return true;
            Archive::ObjectPtr<StaticScene>::edit(objectId)->setLook(look);
        }
        transaction.commit();
        if (type == Scene::Dynamic) {
            TimelineBuilder::Operations codes;
            queueTimelineRebuild(objectId, codes);
        } else {
            queueStaticSceneRebuilds(objectId);
        }
    } catch (const Archive::archive_exception& error) {
        _gDebugPrint("scene editor: the look of %u could not be written: %s\n", objectId,
                     error.what());
        return false;
    }
    return true;
}

void SceneEditor::commitEdit()
{
    std::unique_ptr<EditUndoCommand> command = takeEditCommand();
    if (TovikUndoManager* undo = engineUndoManager(m_engine))
        undo->push(command);
}

std::unique_ptr<EditUndoCommand> SceneEditor::takeEditCommand()
{
    const std::uint8_t type = currentType();
    if ((type == Scene::Static || type == Scene::Dynamic) && m_lookObjectId != -1 && !writeLook()) {
        _gDebugPrint("scene editor: the look of scene %d was not saved at commit\n",
                     m_currentSceneId);
        if (AppUserInterface* ui = PendaxOperations::userInterface())
            ui->showMessage(AppUserInterface::Warning, tr("Edit Scene"),
                            tr("The look of the scene could not be saved."), QString());
    }
    Archive::EditUndoData recording = Archive::stopRecordingEdits(0);
    auto command = std::make_unique<EditUndoCommand>();
    command->setText(tr("Edit Scene"));
    command->setUndoData(std::move(recording));
    if (m_scene && type == Scene::Static) {
        const auto staticSceneId = std::uint32_t(m_lookObjectId);
        command->setAfterHook([staticSceneId](const Archive::EditUndoData*) {
            queueStaticSceneRebuilds(staticSceneId);
        });
    } else {
        const std::uint32_t timelineId = (type == Scene::Dynamic || type == Scene::Timeline)
                                             ? m_scene->content()
                                             : Archive::INVALID_OBJECT;
        const std::uint32_t sequence = timelineSequence(timelineId);
        command->setAfterHook([timelineId, sequence](const Archive::EditUndoData*) {
            if (timelineSequence(timelineId) == sequence)
                return;
            TimelineBuilder::Operations codes;
            queueTimelineRebuild(timelineId, codes);
        });
    }
    return command;
}

void SceneEditor::discardEdit()
{
    const std::uint8_t type = currentType();
    const std::uint32_t content = m_scene ? m_scene->content() : Archive::INVALID_OBJECT;
    try {
        TimelineBuilder::Operations codes;
        if (type == Scene::Timeline) {
            m_elementEditor.clearSelection();
            // The areas the edited elements cover now are rebuilt as well as the restored ones.
            if (const auto timeline = Archive::ConstObjectPtr<Timeline>::find(content))
                timeline->collectAllChanges(codes);
        }
        // Stopped before the transaction opens, so a failure never leaves it running.
        const Archive::EditUndoData recording = Archive::stopRecordingEdits(0);
        Archive::EditTransaction transaction(0);
        Archive::applyEditUndoData(recording, 0);
        transaction.commit();
        ArchiveCommand::editsReverted(m_cleanState, !recording.isEmpty());
        if (type == Scene::Static)
            queueStaticSceneRebuilds(std::uint32_t(m_lookObjectId));
        else if (type == Scene::Dynamic || type == Scene::Timeline)
            queueTimelineRebuild(content, codes);
    } catch (const Archive::archive_exception& error) {
        _gDebugPrint("scene editor: the edit could not be discarded: %s\n", error.what());
        // The project keeps the edits.
        ArchiveCommand::editsReverted(0, true);
    }
}

void SceneEditor::onRebuildEditorRequest()
{
    if (m_lookObjectId == -1)
        return;
    m_icmyEditor.refreshEditableFunctions();
    m_directColourEditor.refreshFunctions();
    m_extendedFunctionEditor.refreshFunctions();
    refreshAdapterValues();
}

void SceneEditor::onUndoIndexChanged()
{
    refreshAdapterValues();
}

// Undo, redo and loads change values, never the set of editable functions.
void SceneEditor::refreshAdapterValues()
{
    m_icmyEditor.refreshValues();
    m_directColourEditor.refreshValues();
    emit m_extendedFunctionEditor.valuesChanged();
}

// ---- Prompts ----

std::optional<AppUserInterface::Button>
SceneEditor::askAboutChanges(const QString& title, const QString& text,
                             const QList<AppUserInterface::Button>& buttons)
{
    if (m_undoStack.isClean())
        return std::nullopt;
    AppUserInterface* ui = PendaxOperations::userInterface();
    if (!ui)
        return AppUserInterface::Cancel;
    AppUserInterface::Choice choice;
    choice.title = title;
    choice.text = text;
    choice.buttons = buttons;
    return ui->ask(choice);
}

int SceneEditor::confirmDiscard()
{
    const auto answer = askAboutChanges(tr("Discard changes"),
                                        tr("Do you want to discard the changes to the scene?"),
                                        {AppUserInterface::Discard, AppUserInterface::Cancel});
    return !answer || *answer == AppUserInterface::Discard ? 1 : 2;
}

int SceneEditor::askCommitOrDiscard()
{
    const auto answer = askAboutChanges(
        tr("Unsaved changes"), tr("Do you want to commit or discard the changes to the scene?"),
        {AppUserInterface::Commit, AppUserInterface::Discard, AppUserInterface::Cancel});
    if (!answer || *answer == AppUserInterface::Discard)
        return 1;
    return *answer == AppUserInterface::Commit ? 0 : 2;
}

// ---- Look provider and access ----

LookReference SceneEditor::getLook() const
{
    if (m_lookObjectId == -1)
        return {};
    const auto objectId = std::uint32_t(m_lookObjectId);
    return currentType() == Scene::Dynamic ? lookOfObject<Timeline>(objectId)
                                           : lookOfObject<StaticScene>(objectId);
}

std::int32_t SceneEditor::spaceId() const
{
    if (!m_scene)
        return -1;
    const std::uint32_t space = m_scene->location().spaceId;
    return space == Archive::INVALID_OBJECT ? -1 : std::int32_t(space);
}

std::optional<int> SceneEditor::editedSceneType() const
{
    if (!m_scene)
        return std::nullopt;
    return int(m_scene->type());
}

LookValueTable* SceneEditor::lookValueTable()
{
    return m_editor ? &m_editor->valueTable() : nullptr;
}

std::int32_t SceneEditor::lookFadeTime() const
{
    return m_editor ? m_editor->fadeTime() : Editor::noFadeTime;
}

void SceneEditor::setLookFadeTime(std::int32_t centiseconds)
{
    if (m_editor)
        m_editor->setFadeTime(centiseconds);
}

QMetaObject::Connection SceneEditor::connectFadeTimeChanged(QObject* context,
                                                            std::function<void()> changed)
{
    if (!m_editor)
        return {};
    return connect(m_editor, &Editor::fadeTimeChanged, context,
                   [changed = std::move(changed)](int) { changed(); });
}

bool SceneEditor::setSelectedElementsFadeTime(std::int32_t milliseconds)
{
    return m_elementEditor.setFadeTime(int(milliseconds));
}

// ---- Saved colours ----

void SceneEditor::loadPalette()
{
    const auto state = Archive::ConstObjectPtr<ColourDataState>::find(ColourDataState::singletonId);
    if (!state)
        return;
    for (const std::uint32_t word : state->paletteColours())
        m_palette.addColour(RGBData(std::uint8_t(word >> 16), std::uint8_t(word >> 8),
                                    std::uint8_t(word), std::uint8_t(word >> 24), 128,
                                    RGBData::AllChannels));
}

void SceneEditor::clearPalette()
{
    m_palette.clear();
}

QVector<QColor> SceneEditor::savedColours() const
{
    QVector<QColor> colours;
    for (const RGBData& colour : m_palette.colours())
        colours.push_back(QColor(colour.red, colour.green, colour.blue, colour.level));
    return colours;
}

// ---- Engine calls ----

void SceneEditor::handleBuildStateEvent(bool rebuilding)
{
    m_rebuildProgressAction->setRebuilding(rebuilding);
}

void SceneEditor::refreshTimeline()
{
    m_rowModel.refresh();
    updateTimescale();
}

void SceneEditor::updateTimescale()
{
    const std::uint8_t type = currentType();
    if (type != Scene::Dynamic && type != Scene::Timeline)
        return;
    const auto timeline = Archive::ConstObjectPtr<Timeline>::find(m_scene->content());
    if (!timeline || timeline->getLength() == m_timescaleModel.length())
        return;
    m_timescaleModel.setLength(timeline->getLength());
    m_timescaleModel.setVisibleRange(0, timeline->getLength());
}

void SceneEditor::retranslate()
{
    updateTitle();
    m_elementEditor.retranslate();
}

void SceneEditor::updateIcons()
{
    m_elementEditor.updateIcons();
}

QAction* SceneEditor::commitAction() const
{
    SceneEditorState* sceneState = state();
    return sceneState ? sceneState->commitAction() : nullptr;
}

QAction* SceneEditor::cancelAction() const
{
    SceneEditorState* sceneState = state();
    return sceneState ? sceneState->cancelAction() : nullptr;
}

// ---- Helpers ----

void SceneEditor::updateTitle()
{
    SceneEditorState* sceneState = state();
    if (!sceneState)
        return;
    const QString name =
        m_currentSceneId == -1 ? QString() : sceneDisplayName(std::uint32_t(m_currentSceneId));
    sceneState->stateText()->setTitleText(tr("Editing %1").arg(name));
}

void SceneEditor::updateSelection()
{
    TovikSelectionManager* selection = engineSelectionManager(m_engine);
    if (!selection)
        return;
    selection->lock();
    selection->clearSelection(sceneKind);
    const std::uint8_t type = currentType();
    if (type == Scene::Static || type == Scene::Dynamic)
        selection->selectFixtures(m_fixturesInScope, reselectFlags);
    else
        selection->clearSelection(fixtureKind);
    selection->unlock();
}

void SceneEditor::postStateEvent(QEvent* event)
{
    TovikStateMachine& machine = m_engine.stateMachine();
    machine.postEvent(event);
    flushQueuedCalls(&machine);
}

std::uint8_t SceneEditor::currentType() const
{
    return m_scene ? m_scene->type() : std::uint8_t(Scene::None);
}

SceneEditorState* SceneEditor::state() const
{
    return m_engine.stateMachine().sceneEditor();
}
