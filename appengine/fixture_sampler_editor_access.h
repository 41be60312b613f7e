// What the property panels need of the pixel grid editor (engine member 94): its "Edit pixel
// grid..." action, which they show beside a space's properties. The editor implements it beside
// EngineService; an empty member offers no action.
#pragma once

class QAction;
class TovikAppEngine;

class FixtureSamplerEditorAccess
{
public:
    // The engine member that provides it.
    static constexpr int member = 94;

    virtual ~FixtureSamplerEditorAccess();

    // Enabled only for one selected space with a pixel matrix; triggering it enters the editor.
    virtual QAction* editPixelGridAction() const = 0;

    // The engine's editor, or null.
    static FixtureSamplerEditorAccess* of(const TovikAppEngine& engine);
};
