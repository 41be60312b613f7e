#include "commands/set_layout_grid_visible_command.h"

#include <QCoreApplication>

SetLayoutGridVisibleCommand::SetLayoutGridVisibleCommand(std::uint32_t layoutId, bool visible)
    : SetPropertyCommand(layoutId, visible, &Layout::isGridVisible,
                         QCoreApplication::translate("QObject", "Set Layout Grid Visibility"),
                         &Layout::setGridVisible, true)
{
}

SetLayoutGridVisibleCommand::~SetLayoutGridVisibleCommand() = default;
