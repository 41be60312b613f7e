// How panels of libraries above the shared widgets reach the main window: the browser, the
// Patch and Network tabs, the properties pages, the two editor panels and the remote-device
// library live above this library, so the application installs one factory per slot at
// start-up. Without a factory, or when it builds none, the window keeps its stand-in.
#pragma once

#include "widgets/panel_hooks.h"

#include <functional>

class QWidget;
class TovikAppEngine;

enum class PanelSlot {
    Browser,
    PatchTab,
    NetworkTab,
    PropertiesPages,
    FixtureOrderPage,
    EditedScenePage,
    SceneEditorPanel,
    TimelineEditorPanel,
    RemoteDeviceLibrary,
    // The selected remote devices' properties page; its tool bar carries the device actions.
    RemoteDevicePage,
    // The timeline element painter's side panel; its tool bar carries the painter's actions.
    TimelineElementPainterPage,
};

using PanelFactory = std::function<QWidget*(TovikAppEngine& engine, QWidget* parent)>;

// Replaces the slot's factory; an empty one uninstalls it.
void installPanelFactory(PanelSlot slot, PanelFactory factory);
// The panel the slot's factory builds; null without a factory.
QWidget* createPanel(PanelSlot slot, TovikAppEngine& engine, QWidget* parent);
