// The main window's panels on an engine with a time cursor and node services standing in for
// the later parts (so the context panel's tool bar holds the simulation and live-output
// actions): the context panel with its tabs, the state tool bar in the space painter and the
// rebuild indicator spinning in a tool bar.
#pragma once

#include <memory>

class QWidget;
class TovikAppEngine;

// Registers the stand-in services and builds the engine; the mode machine is in the plain
// selection mode when it returns.
std::unique_ptr<TovikAppEngine> createPanelEngine();

QWidget* createContextPanelPage(TovikAppEngine& engine);
QWidget* createStateToolBarPage(TovikAppEngine& engine);
QWidget* createRebuildIndicatorPage();
