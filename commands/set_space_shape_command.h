// Replaces space outlines (undo text from the caller: "Add Space Vertex", "Move Space Vertex",
// ...). Before the push, outlines under three points, with points that are not finite, or equal
// to the current outline are left out; an outline whose bounding box no longer starts at (0, 0)
// is shifted back there, the space's position moves by the shift and its children, fixture
// instances, scenes and stations by the opposite, so only the edited edge changes place on the
// plan. Redo and undo exchange outlines and positions with the project's and re-map the fixture
// samplers of the spaces. Never merges.
#pragma once

#include "zelkor_widgets/archive_command.h"

#include "model/programming/timeline_builder_operations.h"

#include <QPointF>
#include <QPolygonF>

#include <map>

class SetSpaceShapeCommand : public ArchiveCommand
{
public:
    using Outlines = std::map<std::uint32_t, QPolygonF>;
    using Positions = std::map<std::uint32_t, QPointF>;

    SetSpaceShapeCommand(const Outlines& outlines, const Positions& positions, const QString& text,
                         QUndoCommand* parent = nullptr);
    ~SetSpaceShapeCommand() override;

    bool prepare() override;
    const Outlines& outlines() const { return m_outlines; }
    const Positions& spacePositions() const { return m_spacePositions; }
    const Positions& instancePositions() const { return m_instancePositions; }

protected:
    void doRedo() override;
    void doUndo() override;
    void afterCommit() override;

private:
    void dropUnusableOutlines();
    void moveOriginToCorner(std::uint32_t spaceId, QPolygonF& outline);
    void exchange();

    Outlines m_outlines;
    Positions m_instancePositions;
    Positions m_scenePositions;
    Positions m_spacePositions;
    Positions m_stationPositions;
    TimelineBuilder::OperationsMap m_rebuilds;
};
