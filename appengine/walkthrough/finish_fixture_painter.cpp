#include "appengine/walkthrough/finish_fixture_painter.h"

#include "appengine/walkthrough/fixture_painter_watch.h"

#include <QWidget>

FinishFixturePainter::FinishFixturePainter(TovikAppEngine& engine, QObject* parent)
    : TargetedWalkthroughStep(0x0200, 0x0000, parent), m_engine(engine)
{
    setTarget(findNamed(findFirstInheriting(mainWindow(engine), "StateToolBar"),
                        QStringLiteral("finishAction")));
    connectPolicyChanged(engine, this, "onPolicyChanged()");
}

FinishFixturePainter::~FinishFixturePainter() = default;

QString FinishFixturePainter::title() const
{
    return tr("Click to finish.");
}

void FinishFixturePainter::onPolicyChanged()
{
    if (!fixturePainterAnswers(m_engine, "hasPolicy"))
        emit completed();
}
