#include "commands/set_layout_height_command.h"

#include "zelkor_widgets/undo_command_id.h"

#include <QCoreApplication>

#include <algorithm>
#include <climits>
#include <utility>

SetLayoutHeightCommand::SetLayoutHeightCommand(std::uint32_t layoutId, unsigned height,
                                               SizeAdjuster adjuster, QUndoCommand* parent)
    : AbstractSetLayoutSizeCommand(QCoreApplication::translate("QObject", "Set Layout Height"),
                                   std::move(adjuster), parent)
{
    const int side = int(std::min<unsigned>(height, INT_MAX));
    propose(layoutId, nullptr, &side);
}

SetLayoutHeightCommand::~SetLayoutHeightCommand() = default;

int SetLayoutHeightCommand::id() const
{
    static const int commandId = nextUndoCommandId++;
    return commandId;
}
