// The pixel grid editor ("Edit pixel grid..."): moves and resizes the grid with which a space's
// fixture sampler lays its fixtures onto the pixels of its matrix. While it runs, each drag step
// is a small command on an undo stack of its own and the database records every object the edit
// changes; committing puts the whole edit on the project's history as one step, cancelling puts
// the recorded objects back. In "Select" its action follows the one selected space, in the scene
// editor the current dynamic scene's space. Engine member 94; its object() is the renderer, which
// the plan scene's sampler mode drives.
#pragma once

#include "plan/fixture_sampler_renderer.h"

#include "appengine/engine_service.h"
#include "appengine/fixture_sampler_editor_access.h"
#include "appengine/tovik_state_text.h"

#include <QAction>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QUndoStack>

#include <functional>
#include <memory>

class TovikAppEngine;

class FixtureSamplerEditor : public QObject, public EngineService, public FixtureSamplerEditorAccess
{
    Q_OBJECT

public:
    explicit FixtureSamplerEditor(TovikAppEngine& engine);
    ~FixtureSamplerEditor() override;

    void updateTexts();
    void updateIcons();
    void updateStateText();
    // The space whose grid is offered; -1 none.
    void setSpace(int spaceId);
    // Looks the space's pixel matrix and its sampler up again; the edit action is enabled
    // exactly when both exist.
    void lookUpSampler();
    void followSpaceSelection();
    // From the renderer's drags.
    void setPosition(const QPointF& position);
    void setRect(const QPointF& centre, const QSizeF& size);

    int spaceId() const { return m_spaceId; }
    int samplerId() const { return m_samplerId; }
    bool isEditing() const { return m_editing; }
    FixtureSamplerRenderer& renderer() const { return *m_renderer; }
    QUndoStack& undoStack() const { return *m_undoStack; }
    TovikStateText& stateText() const { return *m_stateText; }
    QAction* commitAction() const { return m_commitAction; }
    QAction* cancelAction() const { return m_cancelAction; }

    // FixtureSamplerEditorAccess
    QAction* editPixelGridAction() const override { return m_editAction; }

    // EngineService
    void onArrayChange(int watchRow, const EngineArrayChange& change) override;
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected) override;
    void retranslate() override { updateTexts(); }
    void refreshThemeIcons() override { updateIcons(); }
    QObject* object() override { return m_renderer.get(); }

private slots:
    void onCurrentSceneChanged();

private:
    void connectStates();
    void beginEdit();
    void endEdit();
    void onCommitted();
    void onCancelled();
    void commitEdits();
    void discardEdits();
    void refreshRenderer();
    void refreshOccupiedCells();
    void onFixtureSamplersChanged(const EngineArrayChange& change);
    void onSpacesChanged(const EngineArrayChange& change);
    bool selectStateActive() const;
    // Hands the sampler to the sampler's property panel, when there is one.
    void showSamplerProperties(int samplerId);
    void postEvent(QEvent* event);

    TovikAppEngine& m_engine;
    TovikStateText* m_stateText;
    QUndoStack* m_undoStack;
    std::function<void()> m_exitAction;
    std::function<void()> m_restoreSelection;
    QAction* m_editAction;
    QAction* m_commitAction;
    QAction* m_cancelAction;
    int m_spaceId = -1;
    int m_samplerId = -1;
    // The ids the edit began with: its end rebuilds and commits them even when the offer has
    // moved on meanwhile (a removed sampler ends the offer, not the edit).
    int m_editSpaceId = -1;
    int m_editSamplerId = -1;
    bool m_editing = false;
    // The project's clean state when the edit began, for the mark after a discard.
    quint64 m_cleanState = 0;
    std::unique_ptr<FixtureSamplerRenderer> m_renderer;
};
