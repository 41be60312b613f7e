#include "commands/generic_command.h"

GenericCommand::~GenericCommand() = default;

bool GenericCommand::prepare()
{
    return true;
}
