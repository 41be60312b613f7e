// A mode-state host for tests: records the filter installs and removals and the help topics,
// and holds a scripted scene editor.
#pragma once

#include "appengine/mode_state_host.h"
#include "appengine/scene_editor_access.h"
#include "appengine/selection_filter.h"

#include <QStringList>

#include <memory>
#include <optional>

class ScriptedSceneEditor : public SceneEditorAccess
{
public:
    std::optional<int> editedSceneType() const override { return sceneType; }
    const bitvector& editableFixtures() const override { return fixtures; }
    const bitvector& editableFixtureElements() const override { return elements; }
    bool hasUncommittedChanges() const override { return uncommitted; }
    bool closeCurrentScene() override
    {
        ++closeCalls;
        if (!sceneType || !userConfirms)
            return false;
        sceneType.reset();
        uncommitted = false;
        return true;
    }
    LookValueTable* lookValueTable() override { return nullptr; }

    std::optional<int> sceneType;
    bitvector fixtures;
    bitvector elements;
    bool uncommitted = false;
    // What the user answers when asked about uncommitted changes.
    bool userConfirms = true;
    int closeCalls = 0;
};

class RecordingModeStateHost : public ModeStateHost
{
public:
    void setSelectionFilter(std::unique_ptr<SelectionFilter> newFilter) override
    {
        log << (newFilter ? QStringLiteral("install") : QStringLiteral("install none"));
        filter = std::move(newFilter);
    }
    std::unique_ptr<SelectionFilter> takeSelectionFilter() override
    {
        log << QStringLiteral("remove");
        return std::move(filter);
    }
    void pushHelpContextTopic(QLatin1String topic) override
    {
        log << QStringLiteral("push ") + topic;
        topics << topic;
    }
    void popHelpContextTopic() override
    {
        log << QStringLiteral("pop");
        if (!topics.isEmpty())
            topics.removeLast();
    }
    SceneEditorAccess* sceneEditor() override { return hasSceneEditor ? &editor : nullptr; }

    std::unique_ptr<SelectionFilter> filter;
    QStringList topics;
    QStringList log;
    ScriptedSceneEditor editor;
    bool hasSceneEditor = true;
};
