// What the catalogue's sequences do to the user interface before their first step: each skips
// what the main window does not have.
#pragma once

class TovikAppEngine;

// Closes the popover that holds the painter panel, when it is open.
void closePainterPopovers(TovikAppEngine& engine);
// Fits the first canvas view to its scene, now or once it is shown.
void fitCanvasToScene(TovikAppEngine& engine);
// Shows the browser, properties and tools panels, lays them out and makes space 0 the only
// selection.
void showTourPanels(TovikAppEngine& engine);
// Shows the tools panel (the Home, Patch, Control and Network tabs) and lays it out, for the
// walkthroughs whose bubbles point at its Control tab or its patch: hidden, the user could not
// click what they ask for.
void showToolsPanel(TovikAppEngine& engine);
// Clears the scene and then the space selection in one batch.
void clearSceneAndSpaceSelections(TovikAppEngine& engine);
