// The Lua class "Project": the open project's file name, name, author, database UUID and upload
// date (the database file's modification time); with get_current_project,
// get_current_replication (always nil here) and get_location (decimal degrees).
#pragma once

namespace LuaBind {
class Namespace;
}

namespace ScriptApi {

class Project
{
public:
    static void registerClass(const LuaBind::Namespace& target, int version);

    // The database whose project properties the value reads.
    int databaseId = 0;
};

} // namespace ScriptApi
