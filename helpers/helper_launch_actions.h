// The engine's table of the 13 actions that open the project helpers. Menus, tool buttons,
// context panels and property models fetch an action by index and place it; every place opens its
// helper the same way: after the menu has closed, on the stack, with the engine and no parent,
// run modally and destroyed when it returns. The actions follow the project's GUI features
// "Tags" (42), "Scheduling" (43) and "Interactions" (46); the project actions 6 and 12 are shown
// only while a project is active. Actions whose helper is not in this version yet stay disabled
// with a tool tip that says so.
#pragma once

#include "appengine/gui_feature_listener.h"

#include <array>
#include <memory>
#include <vector>

class QAction;
class TovikAppEngine;

class HelperLaunchActions : public GuiFeatureListener
{
public:
    static constexpr int actionCount = 13;

    // The selection kinds of the scene-tagging actions 9 to 11: the scenes, the spaces, or the
    // scenes when any are selected and else the spaces.
    static constexpr int selectedScenes = 48;
    static constexpr int selectedSpaces = 45;
    static constexpr int selectedScenesOrSpaces = -1;

    explicit HelperLaunchActions(TovikAppEngine& engine);
    // Destroys the actions from index 12 down to 0.
    ~HelperLaunchActions() override;

    // Indices 0 to 12; null for any other index.
    QAction* action(int index) const;
    // False while the action's helper is not in this version (the action stays disabled).
    bool isAvailable(int index) const;
    // The indices in the order the constructor created the actions.
    const std::vector<int>& creationOrder() const { return m_creationOrder; }

    void retranslate();
    void updateIcons();

    // Actions 6 and 12 together.
    void setProjectActionsVisible(bool visible);
    void showProjectActions() { setProjectActionsVisible(true); }
    void hideProjectActions() { setProjectActionsVisible(false); }

protected:
    void featuresChanged() override;

private:
    // An action that opens one fixed helper class.
    template <class Helper> void createDefaultAction(int index);
    // An action whose helper class is not in this version.
    void createUnavailableAction(int index);
    // The scene-tagging actions, which hand their selection kind to the helper.
    void createSceneTaggingAction(int index, int selectionKind);
    QAction* addAction(int index, bool available);

    TovikAppEngine& m_engine;
    std::array<std::unique_ptr<QAction>, actionCount> m_actions;
    std::array<bool, actionCount> m_available{};
    std::vector<int> m_creationOrder;
};
