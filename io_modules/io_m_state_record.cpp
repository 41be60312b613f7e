#include "io_modules/io_m_state_record.h"

#include "components/lx_engine/playback/api_versions.h"
#include "io_modules/io_m_api_names.h"

#include <QCoreApplication>

namespace {
// The registry key of the record's pointer.
const char stateRecordKey = 0;
} // namespace

void IoMStateRecord::attach(lua_State* L, const IoMStateRecord* record)
{
    lua_pushlightuserdata(L, const_cast<IoMStateRecord*>(record));
    lua_rawsetp(L, LUA_REGISTRYINDEX, &stateRecordKey);
}

const IoMStateRecord* IoMStateRecord::of(lua_State* L)
{
    lua_rawgetp(L, LUA_REGISTRYINDEX, &stateRecordKey);
    const auto* record = static_cast<const IoMStateRecord*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return record;
}

SoftwareVersion IoMStateRecord::apiVersionOf(lua_State* L)
{
    const IoMStateRecord* record = of(L);
    return record ? record->apiVersion : LxEngine::latestIoModuleApiVersion();
}

void requireIoModuleApiOfState(lua_State* L, const char* member, int major, int minor, int patch)
{
    if (ioModuleApiAtLeast(IoMStateRecord::apiVersionOf(L), major, minor, patch))
        return;
    QString text = ioModuleApiGateText(QString::fromUtf8(member), major, minor);
    if (patch != 0)
        text = QCoreApplication::translate("QObject", "%1 requires API version %2.%3.%4 or newer")
                   .arg(QString::fromUtf8(member))
                   .arg(major)
                   .arg(minor)
                   .arg(patch);
    const QByteArray bytes = text.toUtf8();
    luaL_error(L, "%s", bytes.constData());
}
