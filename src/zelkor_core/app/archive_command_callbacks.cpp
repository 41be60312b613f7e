#include "zelkor_core/app/archive_command_callbacks.h"

std::function<void()> ArchiveCommandCallbacks::modified;
std::function<void(const QString&, const Archive::archive_exception&)>
    ArchiveCommandCallbacks::editError;
std::function<void(const QString&)> ArchiveCommandCallbacks::otherEditError;

void ArchiveCommandCallbacks::notifyModified()
{
    if (modified)
        modified();
}

void ArchiveCommandCallbacks::notifyEditError(const QString& operation,
                                              const Archive::archive_exception& error)
{
    if (editError)
        editError(operation, error);
}

void ArchiveCommandCallbacks::notifyOtherEditError(const QString& operation)
{
    if (otherEditError)
        otherEditError(operation);
}
