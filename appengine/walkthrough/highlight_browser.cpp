#include "appengine/walkthrough/highlight_browser.h"

#include <QWidget>

HighlightBrowser::HighlightBrowser(TovikAppEngine& engine, QObject* parent)
    : TargetedWalkthroughStep(0x0102, 0x0100, parent)
{
    // The class lives above the engine and is found by its name.
    setTarget(findFirstInheriting(mainWindow(engine), "Browser"));
}

HighlightBrowser::~HighlightBrowser() = default;

QString HighlightBrowser::title() const
{
    return tr("Browser");
}

QString HighlightBrowser::text() const
{
    return tr("A list view of the items in a project.");
}
