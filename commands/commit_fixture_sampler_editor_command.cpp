#include "commands/commit_fixture_sampler_editor_command.h"

#include "model/fixture_sampler_mapping.h"
#include "model/fixture_sampler_usage_access.h"

#include "operations/space_operations.h"

#include <utility>

namespace {

constexpr std::uint32_t committedSamplerOwnerSpaces = 45;

} // namespace

CommitFixtureSamplerEditorCommand::CommitFixtureSamplerEditorCommand(
    int samplerId, Archive::EditUndoData recording)
    : m_samplerId(std::uint32_t(samplerId))
{
    setUndoData(std::move(recording));
}

CommitFixtureSamplerEditorCommand::~CommitFixtureSamplerEditorCommand() = default;

void CommitFixtureSamplerEditorCommand::afterCommit()
{
    EditUndoCommand::afterCommit();
    // The first execution only took over what the editor had already done.
    if (state == 0)
        return;
    const FixtureSamplerUsageAccess* usage = FixtureSamplerMapping::usage();
    if (!usage)
        return;
    const std::uint64_t owner = usage->findPixelMatrixOwner(m_samplerId);
    if (std::uint32_t(owner) != committedSamplerOwnerSpaces)
        return;
    PendaxOperations::rebuildSpaceTimelines(std::uint32_t(owner >> 32));
}
