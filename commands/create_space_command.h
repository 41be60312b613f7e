// "Create Space": a new space drawn inside a parent, which takes in what its outline encloses:
// the parent's child spaces, the fixtures all of whose instances lie inside (a fixture moves
// only whole) and the stations, all keeping their place on the plan. The new space gets the
// next colour of the cycle that differs from the parent's and an off scene with the default
// fade time of the preferences. Refused before the push by the space and pixel-matrix
// capacities and by the depth of the space tree (at most ten parent steps, also for the
// spaces that move one level down), and for an outline or position that is not finite. The
// first redo runs the project operations and records what changed; undo and redo apply the
// record. The first execution selects the new space alone and announces its creation.
#pragma once

#include "commands/tovik_undo_command.h"

#include <QPointF>
#include <QPolygonF>

class CreateSpaceCommand : public TovikUndoCommand
{
public:
    CreateSpaceCommand(std::uint32_t parentSpace, const QPointF& position, const QPolygonF& outline,
                       TovikAppEngine& engine, QUndoCommand* parent = nullptr);
    ~CreateSpaceCommand() override;

    bool prepare() override;
    // INVALID_OBJECT until the first redo.
    std::uint32_t createdSpace() const { return m_createdSpace; }
    const bitvector& enclosedSpaces() const { return m_enclosedSpaces; }
    const TimelineBuilder::OperationsMap& rebuilds() const { return m_rebuilds; }

    // The most parent steps from a space to the project space.
    static constexpr int maximumSpaceDepth = 10;

protected:
    void doRedo() override;
    void doUndo() override;
    void beforeExecute() override;
    void afterCommit() override;
    void onFailure() override;

private:
    bool depthAllows();
    void create();
    void takeInFixtureInstances(const QPolygonF& shape);
    void takeInStations(const QPolygonF& shape);

    std::uint32_t m_parentSpace;
    QPointF m_position;
    QPolygonF m_outline;
    bitvector m_enclosedSpaces;
    std::uint32_t m_createdSpace;
    TimelineBuilder::OperationsMap m_rebuilds;
};
