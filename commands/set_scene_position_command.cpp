#include "commands/set_scene_position_command.h"

#include "commands/same_keys.h"

#include "zelkor_widgets/undo_command_id.h"

#include "model/programming/scene.h"

#include "zelkor_core/identity.h"

#include "archive/const_object_ptr.h"

#include <QCoreApplication>

#include <cmath>

namespace {

bool isFiniteScenePoint(const QPointF& point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

} // namespace

SetScenePositionCommand::SetScenePositionCommand()
    : ExchangeCommand<Targets>(QCoreApplication::translate("QObject", "Set Scene Position"))
{
}

SetScenePositionCommand::SetScenePositionCommand(const bitvector& scenes, std::optional<qreal> x,
                                                 std::optional<qreal> y)
    : SetScenePositionCommand()
{
    if ((x && !std::isfinite(*x)) || (y && !std::isfinite(*y)))
        return;
    addTargets(scenes, [&](const QPointF& current) {
        return QPointF(x.value_or(current.x()), y.value_or(current.y())) - current;
    });
}

SetScenePositionCommand::SetScenePositionCommand(Targets&& targets) : SetScenePositionCommand()
{
    stored() = std::move(targets);
}

SetScenePositionCommand::~SetScenePositionCommand() = default;

void SetScenePositionCommand::addTargets(
    const bitvector& scenes, const std::function<QPointF(const QPointF& current)>& wantedStep)
{
    for (auto id = scenes.find_first(); id != bitvector::npos; id = scenes.find_next(id)) {
        const auto scene = Archive::ConstObjectPtr<Scene>::find(Archive::ObjectId(id));
        if (!scene)
            continue;
        const SpaceLocation& location = scene->location();
        const QPointF wanted = wantedStep(location.position);
        if (!isFiniteScenePoint(wanted))
            continue;
        const QPointF step = PendaxOperations::clampMoveToSpace(location.spaceId, location.position,
                                                                wanted, Zelkor::identity);
        if (!step.isNull())
            stored()[std::uint32_t(id)] = location.position + step;
    }
}

int SetScenePositionCommand::id() const
{
    static const int commandId = nextUndoCommandId++;
    return commandId;
}

bool SetScenePositionCommand::mergeWith(const QUndoCommand* other)
{
    const auto* command = dynamic_cast<const SetScenePositionCommand*>(other);
    return command && canMerge() && haveSameKeys(targets(), command->targets());
}

bool SetScenePositionCommand::prepare()
{
    Targets& points = stored();
    for (auto entry = points.begin(); entry != points.end();) {
        if (!isFiniteScenePoint(entry->second) ||
            !Archive::ConstObjectPtr<Scene>::find(entry->first))
            entry = points.erase(entry);
        else
            ++entry;
    }
    return !points.empty();
}

void SetScenePositionCommand::exchange(Targets& targets, TimelineBuilder::OperationsMap&)
{
    PendaxOperations::swapScenePositions(targets);
}
