#include "plan/array_creation_tool_undo_framework.h"

#include "plan/array_creation_tool_model_access.h"

#include "commands/create_fixture_array_command.h"
#include "commands/fixture_array_property_target.h"
#include "commands/initialise_fixture_array_command.h"
#include "commands/set_fixture_array_property_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/fixture_array_painter_state.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"

ArrayCreationToolUndoFramework::ArrayCreationToolUndoFramework(TovikAppEngine& engine,
                                                               QObject* parent)
    : QObject(parent), m_engine(engine)
{
    FixtureArrayPainterState* state = engine.stateMachine().fixtureArrayPainter();
    if (!state)
        return;
    connect(state, &CommittableState::committed, this, [this] {
        if (commit())
            postEnding();
    });
    connect(state, &CommittableState::cancelled, this, [this] { postEnding(); });
    connect(state, &QAbstractState::activeChanged, this,
            [this](bool active) { onActiveChanged(active); });
}

ArrayCreationToolUndoFramework::~ArrayCreationToolUndoFramework()
{
    // A stack still laid over the project's must not outlive this framework there.
    if (TovikUndoManager* undo = engineUndoManager(m_engine))
        if (!undo->stacks().empty() && undo->stacks().front() == &m_stack)
            undo->popStack();
}

void ArrayCreationToolUndoFramework::postEnding()
{
    m_engine.stateMachine().postEvent(new EndingFixtureArrayPainterEvent);
}

void ArrayCreationToolUndoFramework::onActiveChanged(bool active)
{
    TovikUndoManager* undo = engineUndoManager(m_engine);
    if (!undo)
        return;
    if (active) {
        undo->pushStack(&m_stack);
        return;
    }
    // After a commit the stack is already off the list, and the project's stack is never
    // taken off.
    if (!undo->stacks().empty() && undo->stacks().front() == &m_stack)
        undo->popStack();
    m_stack.clear();
}

bool ArrayCreationToolUndoFramework::isActive() const
{
    const TovikUndoManager* undo = engineUndoManager(m_engine);
    return undo && undo->activeStack() == &m_stack;
}

bool ArrayCreationToolUndoFramework::commit()
{
    ArrayCreationToolModelAccess* model = ArrayCreationToolModelAccess::of(m_engine);
    if (!model)
        return false;
    return commit(std::make_unique<CreateFixtureArrayCommand>(m_engine, model->fixtureArray(),
                                                              model->placements()));
}

bool ArrayCreationToolUndoFramework::commit(std::unique_ptr<CreateFixtureArrayCommand> command)
{
    ArrayCreationToolModelAccess* model = ArrayCreationToolModelAccess::of(m_engine);
    TovikUndoManager* undo = engineUndoManager(m_engine);
    if (!model || !undo)
        return false;
    const FixtureArray::ErrorStatus& status = model->errorStatus();
    if (status.exceedsLimit() || status.outsideSpace())
        return false;
    const bool onTop = !undo->stacks().empty() && undo->stacks().front() == &m_stack;
    if (onTop)
        undo->popStack();
    if (undo->push(command))
        return true;
    if (onTop)
        undo->pushStack(&m_stack);
    return false;
}

void ArrayCreationToolUndoFramework::commitAndComplete()
{
    if (commit())
        m_engine.stateMachine().postEvent(new CommitAndCompleteFixtureArrayPainterEvent);
}

bool ArrayCreationToolUndoFramework::pushInitialise()
{
    TovikUndoManager* undo = engineUndoManager(m_engine);
    if (!undo)
        return false;
    auto command = std::make_unique<InitialiseFixtureArrayCommand>(m_engine);
    return undo->push(command);
}

bool ArrayCreationToolUndoFramework::pushProperty(int propertyId, const QVariant& value)
{
    TovikUndoManager* undo = engineUndoManager(m_engine);
    FixtureArrayPropertyTarget* target = FixtureArrayPropertyTarget::of(m_engine);
    if (!undo || !target)
        return false;
    auto command = std::make_unique<SetFixtureArrayPropertyCommand>(propertyId, value, *target);
    return undo->push(command);
}

bool ArrayCreationToolUndoFramework::pushProperties(const PropertyChangeMap& values)
{
    TovikUndoManager* undo = engineUndoManager(m_engine);
    FixtureArrayPropertyTarget* target = FixtureArrayPropertyTarget::of(m_engine);
    if (!undo || !target)
        return false;
    auto command = std::make_unique<SetFixtureArrayPropertyCommand>(values, *target);
    return undo->push(command);
}
