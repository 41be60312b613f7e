// The scene editor's context panel for a timeline scene beside its properties panel, for
// scene-editor-timeline.png: the transport and editing tool bar over row headers, ruler, view and
// the time column of a selected element, and the element's preset card; and the preset chooser of
// the element painter's side panel with its popup open, for preset-library-popup.png.
#pragma once

class QString;
class TovikAppEngine;

// While a Timeline scene with elements is open in the scene editor.
bool writeTimelineContextImages(TovikAppEngine& engine, const QString& folder);
