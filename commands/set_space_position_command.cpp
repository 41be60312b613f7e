#include "commands/set_space_position_command.h"

#include "commands/same_keys.h"

#include "zelkor_widgets/undo_command_id.h"

#include "build/build_task.h"

#include "operations/space_moves.h"

#include "model/fixture_sampler_mapping.h"
#include "model/space.h"

#include "zelkor_core/identity.h"

#include "archive/const_object_ptr.h"
#include "archive/object_ptr.h"

#include <QCoreApplication>

#include <cmath>

namespace {

QString spacePositionText()
{
    return QCoreApplication::translate("SetSpacePositionCommand", "Set Space Position");
}

bool isFinitePoint(const QPointF& point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

} // namespace

SetSpacePositionCommand::SetSpacePositionCommand(const Positions& positions, QUndoCommand* parent)
    : ArchiveCommand(spacePositionText(), parent), m_positions(positions)
{
}

SetSpacePositionCommand::SetSpacePositionCommand(const bitvector& spaces, std::optional<double> x,
                                                 std::optional<double> y, QUndoCommand* parent)
    : ArchiveCommand(spacePositionText(), parent)
{
    if ((x && !std::isfinite(*x)) || (y && !std::isfinite(*y)))
        return;
    for (auto id = spaces.find_first(); id != bitvector::npos; id = spaces.find_next(id)) {
        const auto space = Archive::findObject<Space>(Archive::ObjectId(id));
        if (!space)
            continue;
        const QPointF current = space->getLocation().position;
        const QPointF wanted(x.value_or(current.x()), y.value_or(current.y()));
        const QPointF step =
            PendaxOperations::clampSpaceMove(*space, wanted - current, Zelkor::identity);
        if (!step.isNull())
            m_positions[std::uint32_t(id)] = current + step;
    }
}

SetSpacePositionCommand::~SetSpacePositionCommand() = default;

int SetSpacePositionCommand::id() const
{
    static const int id = nextUndoCommandId++;
    return id;
}

bool SetSpacePositionCommand::mergeWith(const QUndoCommand* other)
{
    const auto* command = dynamic_cast<const SetSpacePositionCommand*>(other);
    return command && haveSameKeys(m_positions, command->m_positions);
}

void SetSpacePositionCommand::dropUnchangedPositions(Positions& positions)
{
    for (auto entry = positions.begin(); entry != positions.end();) {
        const auto space = Archive::findObject<Space>(entry->first);
        if (!space || !isFinitePoint(entry->second) ||
            space->getLocation().position == entry->second)
            entry = positions.erase(entry);
        else
            ++entry;
    }
}

bool SetSpacePositionCommand::prepare()
{
    dropUnchangedPositions(m_positions);
    return !m_positions.empty();
}

void SetSpacePositionCommand::doRedo()
{
    exchange();
}

void SetSpacePositionCommand::doUndo()
{
    exchange();
}

void SetSpacePositionCommand::exchange()
{
    PendaxOperations::swapSpacePositions(m_positions);
    bitvector spaces(FixtureSamplerMapping::spaceSetSize);
    for (const auto& entry : m_positions) {
        if (entry.first < spaces.size())
            spaces.set(entry.first);
    }
    FixtureSamplerMapping::updateForSpaces(spaces, m_rebuilds);
}

void SetSpacePositionCommand::afterCommit()
{
    BuildTask::queueRebuilds(m_rebuilds);
    m_rebuilds.clear();
}
