// The scene editor's context panel for a timeline scene beside its properties panel, for
// scene-editor-timeline.png: the transport and editing tool bar over row headers, ruler, view and
// the time column of a selected element, and the element's preset card; and the preset chooser of
// the element painter's side panel with its popup open, for preset-library-popup.png; and the main
// window with the element painter armed and its chooser's list open, for preset-chooser.png.
#pragma once

class QString;
class QWidget;
class TovikAppEngine;

// While a Timeline scene with elements is open in the scene editor.
bool writeTimelineContextImages(TovikAppEngine& engine, const QString& folder);
// While that scene is open in the main window.
bool writePresetChooserImage(TovikAppEngine& engine, QWidget& mainWindow, const QString& folder);
