#include "appengine/walkthrough/highlight_home.h"

#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_context_manager.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

HighlightHome::HighlightHome(TovikAppEngine& engine, QObject* parent)
    : TargetedWalkthroughStep(0x0200, 0x0000, parent)
{
    engine.contextManager().setContext(0);
    setTarget(findFirstInheriting(findFirstInheriting(mainWindow(engine), "ContextWidget"),
                                  "HomeWidget"));
}

HighlightHome::~HighlightHome() = default;

// Translated with the tools step, as the texts of the tools panel.
QString HighlightHome::title() const
{
    return QCoreApplication::translate("HighlightTools", "Walkthroughs and help");
}

QString HighlightHome::text() const
{
    return QCoreApplication::translate("HighlightTools",
                                       "Access help, suggestions and walkthroughs. Try clicking a "
                                       "suggestion to get started.");
}

bool HighlightHome::handleEvent(QObject* receiver, QEvent* event)
{
    if (event->type() == QEvent::Hide && receiver && receiver == targetWidget())
        emit cancelled();
    return false;
}
