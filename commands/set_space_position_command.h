// "Set Space Position": moves spaces within their parents. The map form takes the positions the
// space editor's drag ended with; the other form, for the space property model, replaces X, Y
// or both and shortens the move so that each space stays inside its parent. Positions equal to
// the current ones, or not finite, are left out; with none left the command is not pushed. Redo
// and undo exchange the stored positions with the spaces', re-map the fixture samplers and
// queue the rebuilds. Successive moves of the same spaces merge into one step.
#pragma once

#include "zelkor_widgets/archive_command.h"

#include "model/programming/timeline_builder_operations.h"

#include "zelkor_core/containers/bitvector.h"

#include <QPointF>

#include <map>
#include <optional>

class SetSpacePositionCommand : public ArchiveCommand
{
public:
    using Positions = std::map<std::uint32_t, QPointF>;

    explicit SetSpacePositionCommand(const Positions& positions, QUndoCommand* parent = nullptr);
    SetSpacePositionCommand(const bitvector& spaces, std::optional<double> x,
                            std::optional<double> y, QUndoCommand* parent = nullptr);
    ~SetSpacePositionCommand() override;

    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;
    bool prepare() override;
    const Positions& positions() const { return m_positions; }

    // Drops the entries of spaces that are missing, whose position is not finite or equals the
    // space's current one.
    static void dropUnchangedPositions(Positions& positions);

protected:
    void doRedo() override;
    void doUndo() override;
    void afterCommit() override;

private:
    void exchange();

    Positions m_positions;
    TimelineBuilder::OperationsMap m_rebuilds;
};
