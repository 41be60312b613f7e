#include "commands/set_layout_grid_colour_command.h"

#include <QCoreApplication>

SetLayoutGridColourCommand::SetLayoutGridColourCommand(std::uint32_t layoutId, unsigned int colour)
    : SetPropertyCommand(layoutId, colour, &Layout::getGridColour,
                         QCoreApplication::translate("QObject", "Set Layout Grid Colour"),
                         &Layout::setGridColour, true)
{
}

SetLayoutGridColourCommand::~SetLayoutGridColourCommand() = default;
