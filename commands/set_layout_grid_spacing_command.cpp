#include "commands/set_layout_grid_spacing_command.h"

#include <QCoreApplication>

SetLayoutGridSpacingCommand::SetLayoutGridSpacingCommand(std::uint32_t layoutId,
                                                         unsigned int spacing)
    : SetPropertyCommand(layoutId, spacing, &Layout::getGridSpacing,
                         QCoreApplication::translate("QObject", "Set Layout Grid Spacing"),
                         &Layout::setGridSpacing, true)
{
}

SetLayoutGridSpacingCommand::~SetLayoutGridSpacingCommand() = default;
