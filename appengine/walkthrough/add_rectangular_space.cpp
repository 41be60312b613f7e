#include "appengine/walkthrough/add_rectangular_space.h"

#include "appengine/freeform_space_painter_state.h"
#include "appengine/object_added_transponder.h"
#include "appengine/space_painter_state.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_state_machine.h"

#include <QCoreApplication>
#include <QWidget>

namespace {

constexpr Archive::ArrayId walkthroughSpaceArray = 45;

} // namespace

AddRectangularSpace::AddRectangularSpace(TovikAppEngine& engine, QObject* parent)
    : TargetedWalkthroughStep(0x0000, 0x0000, parent),
      m_spaces(ObjectAddedTransponder::forCurrentDatabase(walkthroughSpaceArray))
{
    setTarget(findFirstInheriting(mainWindow(engine), "PlanView"));
    if (m_spaces)
        connect(m_spaces.get(), &ObjectAddedTransponder::objectAdded, this,
                &WalkthroughStep::completed);
    TovikStateMachine& machine = engine.stateMachine();
    connect(machine.spacePainter(), &QState::exited, this, &WalkthroughStep::cancelled);
    connect(machine.freeformSpacePainter(), &QState::entered, this, &WalkthroughStep::cancelled);
}

AddRectangularSpace::~AddRectangularSpace() = default;

QString AddRectangularSpace::title() const
{
    return QCoreApplication::translate("AddSpace", "Click and drag to add a rectangular space.");
}
