// The timeline scene's panel, for timeline-context-panel.png: row headers, ruler, view and the
// time column of a selected element, under the "Add preset" tool bar; and the preset chooser of
// the element painter's side panel with its popup open, for preset-library-popup.png.
#pragma once

class QString;
class TovikAppEngine;

// While a Timeline scene with elements is open in the scene editor.
bool writeTimelineContextImages(TovikAppEngine& engine, const QString& folder);
