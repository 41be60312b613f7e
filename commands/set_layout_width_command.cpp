#include "commands/set_layout_width_command.h"

#include "zelkor_widgets/undo_command_id.h"

#include <QCoreApplication>

#include <algorithm>
#include <climits>
#include <utility>

SetLayoutWidthCommand::SetLayoutWidthCommand(std::uint32_t layoutId, unsigned width,
                                             SizeAdjuster adjuster, QUndoCommand* parent)
    : AbstractSetLayoutSizeCommand(QCoreApplication::translate("QObject", "Set Layout Width"),
                                   std::move(adjuster), parent)
{
    const int side = int(std::min<unsigned>(width, INT_MAX));
    propose(layoutId, &side, nullptr);
}

SetLayoutWidthCommand::~SetLayoutWidthCommand() = default;

int SetLayoutWidthCommand::id() const
{
    static const int commandId = nextUndoCommandId++;
    return commandId;
}
