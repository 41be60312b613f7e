#include "appengine/walkthrough/drag_fixture.h"

#include "appengine/walkthrough/fixture_painter_watch.h"

#include <QEvent>
#include <QWidget>

DragFixture::DragFixture(TovikAppEngine& engine, QObject* parent)
    : TargetedWalkthroughStep(0x0000, 0x0000, parent), m_engine(engine)
{
    setTarget(findFirstInheriting(mainWindow(engine), "PlanView"));
    connectPolicyChanged(engine, this, "onPolicyChanged()");
}

DragFixture::~DragFixture() = default;

QString DragFixture::title() const
{
    return tr("Click and drag the fixture(s) you want to patch.");
}

bool DragFixture::handleEvent(QObject* receiver, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && receiver && receiver == targetWidget())
        emit cancelled();
    return false;
}

void DragFixture::onPolicyChanged()
{
    if (fixturePainterAnswers(m_engine, "hasMovedFixtures"))
        emit completed();
}
