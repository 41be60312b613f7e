// The process-wide callbacks through which the undo commands and the editing helpers report a
// change of the project and a failed edit. The application base installs them at construction
// and resets them when it is destroyed; each is empty until then and is called only when set.
#pragma once

#include <QString>
#include <functional>

namespace Archive {
class archive_exception;
}

struct ArchiveCommandCallbacks
{
    // After a successful commit of an undo command.
    static std::function<void()> modified;
    // An edit failed with an object-database error; the operation's name and the error.
    static std::function<void(const QString& operation, const Archive::archive_exception& error)>
        editError;
    // An edit failed in any other way; the operation's name.
    static std::function<void(const QString& operation)> otherEditError;

    // Calls each callback only when it is set.
    static void notifyModified();
    static void notifyEditError(const QString& operation, const Archive::archive_exception& error);
    static void notifyOtherEditError(const QString& operation);
};
