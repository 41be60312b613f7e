#include "appengine/walkthrough/highlight_tools.h"

#include <QWidget>

HighlightTools::HighlightTools(TovikAppEngine& engine, QObject* parent)
    : TargetedWalkthroughStep(0x0201, 0x0001, parent)
{
    // The class lives above the engine and is found by its name.
    setTarget(findFirstInheriting(mainWindow(engine), "ContextWidget"));
}

HighlightTools::~HighlightTools() = default;

QString HighlightTools::title() const
{
    return tr("Tools");
}

QString HighlightTools::text() const
{
    return tr("Patch fixtures, adjust control parameters and associate networked devices.");
}
