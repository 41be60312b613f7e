// The Lua class "Project": the open project's file name, name, author, database UUID and upload
// date (the database file's modification time); with get_current_project,
// get_current_replication (always nil here) and get_location (decimal degrees).
#pragma once

#include <QUuid>

namespace LuaBind {
class Namespace;
}

namespace ScriptApi {

class Project
{
public:
    static void registerClass(const LuaBind::Namespace& target, int version);

    // The UUID of the database that was open when the value was made; its members raise
    // "Project not open" once another database is open.
    QUuid databaseUuid;
};

} // namespace ScriptApi
