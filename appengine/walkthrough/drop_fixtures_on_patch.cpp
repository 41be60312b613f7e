#include "appengine/walkthrough/drop_fixtures_on_patch.h"

#include "appengine/walkthrough/fixture_painter_watch.h"

#include <QAbstractScrollArea>
#include <QEvent>

DropFixturesOnPatch::DropFixturesOnPatch(TovikAppEngine& engine, QObject* parent)
    : TargetedWalkthroughStep(0x0200, 0x0000, parent)
{
    auto* patch = qobject_cast<QAbstractScrollArea*>(
        findNamed(mainWindow(engine), QStringLiteral("patchView")));
    if (patch)
        setTarget(patch->viewport());
    // Any change of what is placed (the drag ended or another began) ends the walkthrough.
    connectPolicyChanged(engine, this, "cancelled()");
}

DropFixturesOnPatch::~DropFixturesOnPatch() = default;

QString DropFixturesOnPatch::title() const
{
    return tr("Drop the fixture(s) at the desired address.");
}

bool DropFixturesOnPatch::handleEvent(QObject* receiver, QEvent* event)
{
    if (event->type() != QEvent::Drop || !receiver || !receiver->isWidgetType())
        return false;
    if (targetWidget() && receiver == targetWidget()) {
        emit completed();
        return false;
    }
    emit cancelled();
    return true;
}
