#include "script/api/script_project.h"

#include "script/api/script_api_support.h"
#include "script/api/script_date_time.h"

#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"

#include "archive/database.h"
#include "components/lx_engine/playback/api_versions.h"
#include "model/project_properties.h"

#include <lua.hpp>

namespace ScriptApi {

namespace {

Archive::ConstObjectPtr<ProjectProperties> openProperties()
{
    return Archive::ConstObjectPtr<ProjectProperties>::find(ProjectProperties::singletonId);
}

// The project properties the upload date reads; raises "Invalid Project" without them and
// "Project not open" when the value does not belong to the open database.
Archive::ConstObjectPtr<ProjectProperties> propertiesOf(lua_State* L)
{
    const Project* project = LuaBind::checkClass<Project>(L, 1);
    const auto properties = openProperties();
    if (!properties)
        raisePlain(L, "Invalid Project");
    if (project->databaseUuid != Archive::Database::uuid(0))
        raisePlain(L, "Project not open");
    return properties;
}

// The texts never fail: a value of another database, or no project, reads as empty.
template <const QString& (ProjectProperties::*text)() const> int textField(lua_State* L)
{
    const Project* project = LuaBind::checkClass<Project>(L, 1);
    const auto properties = openProperties();
    const bool open = properties && project->databaseUuid == Archive::Database::uuid(0);
    pushText(L, open ? ((*properties).*text)().toUtf8() : QByteArray());
    return 1;
}

// The open database's UUID, whichever database the value was made for.
int uniqueId(lua_State* L)
{
    LuaBind::checkClass<Project>(L, 1);
    const QUuid uuid = Archive::Database::uuid(0);
    pushText(L, uuid.isNull() ? QByteArray("No Project Loaded") : uuid.toByteArray());
    return 1;
}

int uploadDate(lua_State* L)
{
    if (LxEngine::currentScriptApiVersion() <= 10)
        return raisePlain(L, "Project:getProjectUploadDate() requires API version 11 or newer");
    propertiesOf(L);
    pushDateTime(
        L, DateTime::fromTimeT(static_cast<std::time_t>(Archive::Database::fileModifiedTime(0))));
    return 1;
}

} // namespace

int getCurrentProject(lua_State* L)
{
    if (openProperties())
        LuaBind::push(L, Project{Archive::Database::uuid(0)});
    else
        lua_pushnil(L);
    return 1;
}

namespace {

double decimalDegrees(const GeoCoord& c)
{
    const double value = c.degrees + c.minutes / 60.0 + c.seconds / 3600.0;
    return c.hemisphere != 0 ? -value : value;
}

} // namespace

int getLocation(lua_State* L)
{
    const auto properties = openProperties();
    if (!properties) {
        lua_pushnil(L);
        return 1;
    }
    const LocationData& site = properties->getLocationData();
    lua_createtable(L, 0, 2);
    lua_pushnumber(L, static_cast<lua_Number>(decimalDegrees(site.latitude)));
    lua_setfield(L, -2, "lat");
    lua_pushnumber(L, static_cast<lua_Number>(decimalDegrees(site.longitude)));
    lua_setfield(L, -2, "long");
    return 1;
}

void Project::registerClass(const LuaBind::Namespace& target, int /*version*/)
{
    LuaBind::Class<Project>(target.state(), "Project")
        .getter("filename", &textField<&ProjectProperties::getFileName>)
        .getter("name", &textField<&ProjectProperties::getUserName>)
        .getter("author", &textField<&ProjectProperties::getAuthor>)
        .getter("unique_id", &uniqueId)
        .getter("upload_date", &uploadDate)
        .end(target);
}

} // namespace ScriptApi
