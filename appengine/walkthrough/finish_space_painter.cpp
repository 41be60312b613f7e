#include "appengine/walkthrough/finish_space_painter.h"

#include "appengine/space_painter_state.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_state_machine.h"

#include <QWidget>

FinishSpacePainter::FinishSpacePainter(TovikAppEngine& engine, QObject* parent)
    : TargetedWalkthroughStep(0x0200, 0x0000, parent)
{
    setTarget(findNamed(findFirstInheriting(mainWindow(engine), "StateToolBar"),
                        QStringLiteral("finishAction")));
    connect(engine.stateMachine().spacePainter(), &QState::exited, this,
            &WalkthroughStep::completed);
}

FinishSpacePainter::~FinishSpacePainter() = default;

QString FinishSpacePainter::title() const
{
    return tr("Click to finish.");
}
