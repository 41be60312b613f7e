#include "commands/set_layout_background_colour_command.h"

#include <QCoreApplication>

SetLayoutBackgroundColourCommand::SetLayoutBackgroundColourCommand(std::uint32_t layoutId,
                                                                   unsigned int colour)
    : SetPropertyCommand(layoutId, colour, &Layout::getBackgroundColour,
                         QCoreApplication::translate("QObject", "Set Layout Background Colour"),
                         &Layout::setBackgroundColour, true)
{
}

SetLayoutBackgroundColourCommand::~SetLayoutBackgroundColourCommand() = default;
