// "Set Scene Position": moves scenes on the plan, each within its own space. The coordinate form
// (the scene property model's X and Y fields) replaces X, Y or both; the map form takes the
// points a scene painter's drag ended with, in each scene's own space. Moves stop at the
// scene's space outline, in whole units; a scene outside every space moves freely. Scenes that
// would not move, are missing or get a point that is not finite are left out; with none left
// the command is not pushed. Redo and undo exchange the stored points with the scenes'. Any two
// successive position commands (this one and the offset form) of the same scenes merge, so one
// undo returns to where the gesture began.
#pragma once

#include "commands/exchange_command.h"

#include "operations/space_moves.h"

#include "zelkor_core/containers/bitvector.h"

#include <QPointF>

#include <functional>
#include <optional>

class SetScenePositionCommand : public ExchangeCommand<PendaxOperations::PositionMap>
{
public:
    using Targets = PendaxOperations::PositionMap;

    SetScenePositionCommand(const bitvector& scenes, std::optional<qreal> x,
                            std::optional<qreal> y);
    explicit SetScenePositionCommand(Targets&& targets);
    ~SetScenePositionCommand() override;

    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;
    bool prepare() override;

    // What the next step exchanges: scene id -> point.
    const Targets& targets() const { return stored(); }

protected:
    SetScenePositionCommand();
    // For every scene of the set, ascending: the wanted step from its current point, clamped
    // to its space; a scene that moves gets a target.
    void addTargets(const bitvector& scenes,
                    const std::function<QPointF(const QPointF& current)>& wantedStep);

    void exchange(Targets& targets, TimelineBuilder::OperationsMap& rebuilds) override;
};
