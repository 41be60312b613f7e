#include "commands/canvas_nudge_commands.h"

#include "zelkor_widgets/archive_command.h"

#include <map>

namespace {

std::map<int, CanvasNudgeCommands::Maker>& nudgeMakers()
{
    static std::map<int, CanvasNudgeCommands::Maker> makers;
    return makers;
}

} // namespace

void CanvasNudgeCommands::setMaker(int kind, Maker maker)
{
    if (maker)
        nudgeMakers()[kind] = std::move(maker);
    else
        nudgeMakers().erase(kind);
}

bool CanvasNudgeCommands::hasMaker(int kind)
{
    return nudgeMakers().count(kind) != 0;
}

std::unique_ptr<ArchiveCommand> CanvasNudgeCommands::make(int kind, TovikAppEngine& engine,
                                                          const bitvector& ids,
                                                          const QPointF& offset)
{
    const auto found = nudgeMakers().find(kind);
    return found == nudgeMakers().end() ? nullptr : found->second(engine, ids, offset);
}
