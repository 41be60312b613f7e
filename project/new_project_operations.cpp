#include "project/new_project_operations.h"

namespace {
NewProjectOperations* installedNewProjectOperations = nullptr;
}

NewProjectOperations::~NewProjectOperations()
{
    // Installed operations that go away must not be handed out afterwards.
    if (installedNewProjectOperations == this)
        installedNewProjectOperations = nullptr;
}

NewProjectOperations* NewProjectOperations::instance()
{
    return installedNewProjectOperations;
}

void NewProjectOperations::setInstance(NewProjectOperations* operations)
{
    installedNewProjectOperations = operations;
}
