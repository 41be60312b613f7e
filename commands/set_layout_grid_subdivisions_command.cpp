#include "commands/set_layout_grid_subdivisions_command.h"

#include <QCoreApplication>

SetLayoutGridSubdivisionsCommand::SetLayoutGridSubdivisionsCommand(std::uint32_t layoutId,
                                                                   unsigned int subdivisions)
    : SetPropertyCommand(layoutId, subdivisions, &Layout::getGridSubdivisions,
                         QCoreApplication::translate("QObject", "Set Layout Grid Subdivisions"),
                         &Layout::setGridSubdivisions, true)
{
}

SetLayoutGridSubdivisionsCommand::~SetLayoutGridSubdivisionsCommand() = default;
