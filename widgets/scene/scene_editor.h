// The one controller of the editing of a scene. It opens a scene with setCurrentScene: the
// fixtures of the scene's space are in scope and selected, a static or dynamic scene's look is
// handed to the programming Editor (this object is its look provider), the scene editor mode is
// entered and every archive change of the GUI thread is recorded. Look edits come back through
// Editor::lookModified and are undoable on the editor's own stack. The edit ends with one
// "Edit Scene" step on the project's stack (commit) or with every recorded object restored
// (discard). It also keeps the project's saved colours.
//
// The application engine makes exactly one, owned by a shared pointer (engine member 77); the
// mode machine, the canvas, the browser, the property models and the project save reach it
// through the interfaces it implements.
#pragma once

#include "editor/direct_colour_editor.h"
#include "editor/extended_function_editor.h"
#include "editor/icmy_editor.h"
#include "editor/look_provider.h"

#include "widgets/scene/timeline/timescale_model.h"
#include "widgets/scene/timeline/tovik_timeline_el_editor.h"
#include "widgets/scene/timeline/tovik_timeline_row_model.h"

#include "property_models/scene_transition_access.h"
#include "property_models/scene_transition_property_model.h"

#include "appengine/scene_editor_access.h"

#include "project/save_colour_source.h"

#include "model/programming/look.h"
#include "model/programming/scene.h"

#include "zelkor_widgets/colour_palette.h"

#include "zelkor_core/app/app_user_interface.h"

#include "archive/const_object_ptr.h"

#include "zelkor_core/containers/bitvector.h"

#include <QUndoStack>

#include <cstdint>
#include <memory>
#include <optional>

class Editor;
class EditUndoCommand;
class QAction;
class RebuildProgressAction;
class SceneEditorState;
class TovikAppEngine;

class SceneEditor : public LookProvider,
                    public std::enable_shared_from_this<LookProvider>,
                    public SceneEditorAccess,
                    public SceneTransitionAccess,
                    public SaveColourSource
{
    Q_OBJECT
public:
    // The engine's state machine and its scene editor state must exist already.
    explicit SceneEditor(TovikAppEngine& engine);
    ~SceneEditor() override;

    // ---- Opening and closing ----
    void setCurrentScene(int sceneId) override;
    int currentSceneId() const override { return m_currentSceneId; }
    // From the project's deactivation to the next activation no scene opens: an opening posted
    // while the project was open (a placed scene opens its editor from a posted event) can run
    // while it closes, since the deactivation handles posted events.
    void setProjectClosed(bool closed) { m_projectClosed = closed; }
    // The guard of the mode's "ExitCurrentMode" transition: asks about uncommitted changes and
    // ends the edit; false when nothing is edited, the scene has no type or the user cancelled.
    bool requestClose();
    bool closeCurrentScene() override { return requestClose(); }
    // Gives the selected timeline elements the clip's preset (dynamic and timeline scenes).
    void applyMediaClip(int mediaClipId) override;

    // ---- LookProvider ----
    LookReference getLook() const override;
    std::int32_t spaceId() const override;

    // ---- SceneEditorAccess ----
    std::optional<int> editedSceneType() const override;
    const bitvector& editableFixtures() const override { return m_fixturesInScope; }
    const bitvector& editableFixtureElements() const override { return m_instancesInScope; }
    bool hasUncommittedChanges() const override { return !m_undoStack.isClean(); }
    LookValueTable* lookValueTable() override;

    // ---- SceneTransitionAccess ----
    std::int32_t lookFadeTime() const override;
    void setLookFadeTime(std::int32_t centiseconds) override;
    QMetaObject::Connection connectFadeTimeChanged(QObject* context,
                                                   std::function<void()> changed) override;
    bool setSelectedElementsFadeTime(std::int32_t milliseconds) override;

    // ---- Saved colours ----
    void loadPalette();
    void clearPalette();
    ColourPalette& palette() { return m_palette; }
    QVector<QColor> savedColours() const override;

    // ---- Engine calls ----
    // The build queue's busy (true) and drained (false) reports.
    void handleBuildStateEvent(bool rebuilding);
    // Project objects changed: the timeline views follow the timeline's length.
    void refreshTimeline();
    void retranslate();
    void updateIcons();

    // ---- Parts ----
    Editor* editor() const { return m_editor; }
    IcmyEditor& icmyEditor() { return m_icmyEditor; }
    DirectColourEditor& directColourEditor() { return m_directColourEditor; }
    ExtendedFunctionEditor& extendedFunctionEditor() { return m_extendedFunctionEditor; }
    QUndoStack& undoStack() { return m_undoStack; }
    TimescaleModel& timescaleModel() { return m_timescaleModel; }
    TovikTimelineRowModel& rowModel() { return m_rowModel; }
    TovikTimelineElEditor& elementEditor() { return m_elementEditor; }
    SceneTransitionPropertyModel& transitionModel() { return m_transitionModel; }
    QAction* commitAction() const;
    QAction* cancelAction() const;
    RebuildProgressAction* rebuildProgressAction() const { return m_rebuildProgressAction; }
    const Look& look() const { return m_look; }
    std::int32_t lookObjectId() const { return m_lookObjectId; }

    // ---- Ending an edit ----
    // Writes the Editor's look into the scene's static scene or timeline; false when the write
    // failed (the transaction is rolled back).
    bool writeLook();
    // Folds everything recorded since the edit opened into one "Edit Scene" step.
    void commitEdit();
    // Puts every recorded object back into its version from before the edit.
    void discardEdit();

signals:
    void currentSceneChanged(int sceneId);

private:
    void onLookModified(int sequenceNum);
    void onRebuildEditorRequest();
    void onUndoIndexChanged();
    void onCommitted();
    void onCancelled();
    void onStateExited();

    void openEdit();
    void closeEdit(bool commit);
    // Gives the Editor the look of the static scene or timeline (a scene's content).
    template <class T> void openLook(std::uint32_t objectId);
    void closeLook();
    // Leaves the mode after an edit has ended.
    void deactivate();
    // After closeEdit: no scene current, the change announced.
    void forgetScene();
    // Selects the scene whose edit ended, as the canvas would.
    void reselectScene(std::int32_t sceneId);
    void refreshAdapterValues();
    // Writes the look and takes everything recorded since the edit opened into the "Edit Scene"
    // step.
    std::unique_ptr<EditUndoCommand> takeEditCommand();

    // The answer to a prompt about the edit's changes; none asked when the local stack is clean,
    // Cancel without a user interface.
    std::optional<AppUserInterface::Button>
    askAboutChanges(const QString& title, const QString& text,
                    const QList<AppUserInterface::Button>& buttons);
    // 1 Discard, 2 Cancel; 1 at once when the local stack is clean.
    int confirmDiscard();
    // 0 Commit, 1 Discard, 2 Cancel; 1 at once when the local stack is clean.
    int askCommitOrDiscard();

    void updateTitle();
    void updateTimescale();
    void updateSelection();
    void postStateEvent(QEvent* event);
    std::uint8_t currentType() const;
    SceneEditorState* state() const;

    TovikAppEngine& m_engine;
    Editor* m_editor;
    QUndoStack m_undoStack;
    std::int32_t m_currentSceneId = -1;
    bool m_projectClosed = false;
    // The scene to select again once the mode is left after an accepted exit request.
    std::int32_t m_reselectOnExit = -1;
    Archive::ConstObjectPtr<Scene> m_scene;
    bitvector m_fixturesInScope;
    bitvector m_instancesInScope;
    IcmyEditor m_icmyEditor;
    DirectColourEditor m_directColourEditor;
    ExtendedFunctionEditor m_extendedFunctionEditor;
    std::int32_t m_lookObjectId = -1;
    // The project's clean state when the edit opened, for the mark after a discard.
    quint64 m_cleanState = 0;
    Look m_look;
    TovikTimelineRowModel m_rowModel;
    TovikTimelineElEditor m_elementEditor;
    TimescaleModel m_timescaleModel;
    SceneTransitionPropertyModel m_transitionModel;
    ColourPalette m_palette;
    RebuildProgressAction* m_rebuildProgressAction;
    QMetaObject::Connection m_lookModifiedConnection;
    QMetaObject::Connection m_undoIndexConnection;
};
