#include "appengine/walkthrough/highlight_canvas.h"

#include <QWidget>

HighlightCanvas::HighlightCanvas(TovikAppEngine& engine, QObject* parent)
    : TargetedWalkthroughStep(0x0000, 0x0000, parent)
{
    // The class lives above the engine and is found by its name.
    setTarget(findFirstInheriting(mainWindow(engine), "PlanView"));
}

HighlightCanvas::~HighlightCanvas() = default;

QString HighlightCanvas::title() const
{
    return tr("Canvas");
}

QString HighlightCanvas::text() const
{
    return tr("Most items in a project are present on the canvas, the overview of a project.");
}
