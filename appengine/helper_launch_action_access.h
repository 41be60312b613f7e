// What menus, panels and property models need of the engine's helper launch actions (member 73):
// the action at an index of its table and whether that action's helper is in this version. The
// launch actions' service implements it beside EngineService; while the slot is empty there is
// no action.
#pragma once

class QAction;
class TovikAppEngine;

class HelperLaunchActionAccess
{
public:
    static constexpr int member = 73;
    static constexpr int actionCount = 13;

    virtual ~HelperLaunchActionAccess();

    // The action at index 0 to 12; null for any other index.
    virtual QAction* launchAction(int index) const = 0;
    // False while the helper that the action opens is not built yet (the action stays disabled).
    virtual bool isLaunchActionAvailable(int index) const = 0;
};

// The engine's launch action at that index, or null while the engine has none.
QAction* engineHelperLaunchAction(const TovikAppEngine& engine, int index);
// Whether the engine has that action and its helper can be opened.
bool isEngineHelperLaunchActionAvailable(const TovikAppEngine& engine, int index);
