#include "io_modules/io_m_sandbox.h"

#include "io_modules/io_m_api_names.h"
#include "io_modules/io_m_script_guard.h"
#include "io_modules/io_m_script_loader.h"
#include "model/io_m_package.h"
#include "script/lua/lua_bind.h"
#include "script/lua/script_clock.h"
#include "script/lua/script_globals_guard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <lua.hpp>

namespace {

QByteArray idText(const QUuid& id)
{
    return id.toString().toUtf8();
}

QByteArray loadedName(const QUuid& id)
{
    return idText(id) + "_LOADED";
}

// Pushes the registry table of the sandbox's loaded files, made when missing.
void pushLoaded(lua_State* L, const QUuid& id)
{
    const QByteArray name = loadedName(id);
    if (lua_getfield(L, LUA_REGISTRYINDEX, name.constData()) == LUA_TTABLE)
        return;
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_setfield(L, LUA_REGISTRYINDEX, name.constData());
}

// A library or API table goes in as its read-only view: every sandbox of the state shares the
// tables behind them, so none may change what the others see.
void copyGlobal(lua_State* L, int environment, const char* name)
{
    lua_getglobal(L, name);
    ScriptGlobalsGuard::pushReadOnly(L, -1);
    lua_setfield(L, environment, name);
    lua_pop(L, 1);
}

QString tr(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

// The file a candidate names inside the module folder: its canonical path, or empty when it
// is missing, not a regular file or resolves (through "..", an absolute path or a link) to a
// place outside the folder.
QString confinedFile(const QString& canonicalFolder, const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return QString();
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty() || !canonical.startsWith(canonicalFolder + QLatin1Char('/')))
        return QString();
    return canonical;
}

// What require does short of raising: the error text (without the prefix) when it fails;
// otherwise the stored value is left on the stack.
QString requireFile(lua_State* L, const QString& name)
{
    const char* folderText = lua_tostring(L, lua_upvalueindex(1));
    const char* idValue = lua_tostring(L, lua_upvalueindex(2));
    if (lua_type(L, lua_upvalueindex(1)) != LUA_TSTRING ||
        lua_type(L, lua_upvalueindex(2)) != LUA_TSTRING)
        return tr("Internal error: require cannot locate the IoM");
    const QUuid id(QString::fromUtf8(idValue));
    if (id.isNull())
        return tr("Internal error: require could not locate the IoM sandbox");
    const QString folder = QString::fromUtf8(folderText);
    const QDir dir(folder);
    if (!dir.exists() ||
        dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        return tr("Internal error: require could not locate the IoM folder");
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();

    IoMSandbox::push(L, id);
    const int environment = lua_gettop(L);
    pushLoaded(L, id);
    const int loaded = lua_gettop(L);
    const QByteArray key = name.toUtf8();
    lua_getfield(L, loaded, key.constData());
    if (lua_toboolean(L, -1))
        return QString();
    lua_pop(L, 1);

    // Read from the environment itself, not through a proxy.
    bool hasPath = false;
    QString path;
    if (lua_type(L, environment) == LUA_TTABLE) {
        lua_getfield(L, environment, "package");
        if (lua_type(L, -1) == LUA_TTABLE) {
            lua_getfield(L, -1, "path");
            hasPath = lua_type(L, -1) == LUA_TSTRING;
            if (hasPath)
                path = QString::fromLocal8Bit(lua_tostring(L, -1));
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }
    if (!hasPath)
        return tr("package.path not found or not a string, nothing to search");

    QString searchName = name;
    if (searchName.endsWith(QLatin1String(".lua"), Qt::CaseInsensitive))
        searchName.chop(4);
    searchName.replace(QLatin1Char('.'), QLatin1Char('/'));

    QString file;
    QStringList misses;
    for (const QString& pattern : path.split(QLatin1Char(';'))) {
        QString candidate = pattern;
        candidate.replace(QLatin1Char('?'), searchName);
        const QString resolved =
            QDir::isAbsolutePath(candidate) ? candidate : dir.filePath(candidate);
        file = confinedFile(canonicalFolder, resolved);
        if (file.isEmpty())
            file = confinedFile(canonicalFolder, scrambledName(resolved));
        if (!file.isEmpty())
            break;
        misses.append(tr("no file %1").arg(candidate));
    }
    if (file.isEmpty())
        return tr("Module not found: \r\n\t%1").arg(misses.join(QStringLiteral("\r\n\t")));

    const QFileInfo info(file);
    const bool scrambled = info.suffix() == QLatin1String("dat");
    const QString chunkName = info.fileName();
    QByteArray bytes;
    QString error;
    if (!loadScriptFile(file, scrambled, L, bytes, error, chunkName))
        return tr("The module could not be compiled [%1]").arg(error);
    if (loadScriptChunk(L, bytes, scrambled, chunkName) != LUA_OK) {
        const QString message = QString::fromUtf8(lua_tostring(L, -1));
        lua_pop(L, 1);
        return tr("Error while loading the module: [%1]").arg(message);
    }
    lua_pushvalue(L, environment);
    lua_setupvalue(L, -2, 1);
    refreshScriptClock();
    if (lua_pcall(L, 0, 1, 0) != LUA_OK) {
        const QString message = QString::fromUtf8(lua_tostring(L, -1));
        lua_pop(L, 1);
        return tr("Error while running compiled Lua code [%1]").arg(message);
    }
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_pushboolean(L, 1);
    }
    lua_pushvalue(L, -1);
    lua_setfield(L, loaded, key.constData());
    return QString();
}

int sandboxedRequire(lua_State* L)
{
    const QString name = QString::fromUtf8(luaL_checkstring(L, 1));
    const QString error = requireFile(L, name);
    if (error.isEmpty())
        return 1;
    const QByteArray text = (QStringLiteral("require \"%1\": ").arg(name) + error).toUtf8();
    lua_pushlstring(L, text.constData(), static_cast<std::size_t>(text.size()));
    return lua_error(L);
}

} // namespace

QUuid IoMSandbox::create(lua_State* L, const SoftwareVersion& apiVersion,
                         std::uint16_t controllerApiVersion)
{
    lua_newtable(L);
    const int environment = lua_gettop(L);
    for (const char* name : {"math", "string", "table"})
        copyGlobal(L, environment, name);
    if (ioModuleApiAtLeast(apiVersion, 2, 4, 0))
        for (const char* name : {"io", "utf8"})
            copyGlobal(L, environment, name);
    const QByteArray api = ioModuleApiNamespaceName(apiVersion).toUtf8();
    lua_getglobal(L, api.constData());
    ScriptGlobalsGuard::pushReadOnly(L, -1);
    lua_setfield(L, environment, "iomodules");
    lua_pop(L, 1);
    const QByteArray controller = controllerApiNamespaceName(controllerApiVersion).toUtf8();
    lua_getglobal(L, controller.constData());
    ScriptGlobalsGuard::pushReadOnly(L, -1);
    lua_setfield(L, environment, "controller");
    lua_pop(L, 1);
    for (const char* name : {"assert", "collectgarbage", "error", "ipairs", "next", "pairs",
                             "pcall", "print", "select", "tonumber", "tostring", "type", "_VERSION",
                             "xpcall", "getmetatable", "setmetatable"})
        copyGlobal(L, environment, name);
    ScriptGlobalsGuard::pushGuardedRawset(L);
    lua_setfield(L, environment, "rawset");
    copyGlobal(L, environment, "rawget");
    const QUuid id = QUuid::createUuid();
    lua_setglobal(L, idText(id).constData());
    return id;
}

void IoMSandbox::push(lua_State* L, const QUuid& id)
{
    lua_getglobal(L, idText(id).constData());
}

void IoMSandbox::pushProxy(lua_State* L, const QUuid& id)
{
    lua_newtable(L); // the proxy
    lua_newtable(L); // its metatable
    lua_newtable(L); // the metatable's weak-value metatable
    lua_pushliteral(L, "__mode");
    lua_pushliteral(L, "v");
    lua_rawset(L, -3);
    lua_setmetatable(L, -2);
    lua_pushliteral(L, "__index");
    push(L, id);
    lua_rawset(L, -3);
    lua_pushliteral(L, "__newindex");
    push(L, id);
    lua_rawset(L, -3);
    lua_setmetatable(L, -2);
}

void IoMSandbox::destroy(lua_State* L, const QUuid& id)
{
    lua_pushnil(L);
    lua_setglobal(L, idText(id).constData());
}

void IoMSandbox::pushRequire(lua_State* L, const QString& moduleFolder, const QUuid& id)
{
    const QByteArray folder = moduleFolder.toUtf8();
    lua_pushlstring(L, folder.constData(), static_cast<std::size_t>(folder.size()));
    const QByteArray text = idText(id);
    lua_pushlstring(L, text.constData(), static_cast<std::size_t>(text.size()));
    lua_pushcclosure(L, &sandboxedRequire, 2);
}

QString IoMSandbox::searchPath(const IoMPackage& package)
{
    QStringList patterns{QStringLiteral("?"), QStringLiteral("?.lua")};
    for (const QString& source : package.sources) {
        const QFileInfo info(source);
        const QString fileName = info.fileName();
        const QString suffix = info.completeSuffix();
        QString folderPattern = source;
        folderPattern.replace(fileName, QStringLiteral("?"));
        patterns.append(folderPattern);
        patterns.append(folderPattern + QLatin1Char('.') + suffix);
    }
    patterns.removeDuplicates();
    patterns.sort(Qt::CaseSensitive);
    return patterns.join(QLatin1Char(';'));
}

void IoMSandbox::pushPackage(lua_State* L, const IoMPackage& package, const QUuid& id)
{
    lua_createtable(L, 0, 2);
    const QByteArray path = searchPath(package).toLocal8Bit();
    lua_pushlstring(L, path.constData(), static_cast<std::size_t>(path.size()));
    lua_setfield(L, -2, "path");
    pushLoaded(L, id);
    lua_setfield(L, -2, "loaded");
}

bool IoMSandbox::runScript(lua_State* L, const QUuid& id, const QByteArray& script, bool scrambled,
                           const QString& chunkName, QString& runError)
{
    runError.clear();
    if (loadScriptChunk(L, script, scrambled, chunkName) != LUA_OK) {
        lua_pop(L, 1);
        return false;
    }
    pushProxy(L, id);
    lua_setupvalue(L, -2, 1);
    refreshScriptClock();
    int status = LUA_OK;
    {
        IoMScriptGuard guard(L);
        status = lua_pcall(L, 0, 0, 0);
    }
    if (status == LUA_OK)
        return true;
    runError = QString::fromStdString(LuaBind::errorText(L, -1));
    lua_pop(L, 1);
    return false;
}
