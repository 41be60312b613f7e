// The Lua class "Project": the open project's file name, name, author, database UUID and upload
// date (the database file's modification time); with get_current_project and get_location
// (decimal degrees).
#pragma once

#include <QUuid>

struct lua_State;

namespace LuaBind {
class Namespace;
}

namespace ScriptApi {

class Project
{
public:
    static void registerClass(const LuaBind::Namespace& target, int version);

    // The UUID of the database that was open when the value was made; once another database
    // is open its upload date raises "Project not open" and its texts read empty.
    QUuid databaseUuid;
};

// The Project of the open project's properties, or nil when there are none.
int getCurrentProject(lua_State* L);
// A table {lat, long} of the project's site in decimal degrees (south and west negative); nil
// without a project.
int getLocation(lua_State* L);

} // namespace ScriptApi
