// The sandboxes of module and instance scripts inside a module's Lua state: an environment
// table per script holding a chosen set of globals (the standard functions that are safe, the
// IO-module namespace of the package's API version and the controller API of its controller
// version), reached through a proxy that holds it weakly, and a require that loads the Lua
// files of the module's own folder into the environment of the script that asks.
#pragma once

#include "zelkor_core/software_version.h"

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <cstdint>

struct lua_State;
class IoMPackage;

class IoMSandbox
{
public:
    // Builds a new environment and stores it in the global named by the returned id's text.
    static QUuid create(lua_State* L, const SoftwareVersion& apiVersion,
                        std::uint16_t controllerApiVersion);
    // Pushes the environment (nil once destroyed).
    static void push(lua_State* L, const QUuid& id);
    // Pushes a new empty table whose reads and writes go to the environment, held weakly.
    static void pushProxy(lua_State* L, const QUuid& id);
    // Drops the environment's global; its loaded table stays until the state closes.
    static void destroy(lua_State* L, const QUuid& id);
    // Pushes the sandboxed require of the module folder.
    static void pushRequire(lua_State* L, const QString& moduleFolder, const QUuid& id);
    // Pushes the package table: `path` built from the package's sources, `loaded`.
    static void pushPackage(lua_State* L, const IoMPackage& package, const QUuid& id);

    // Loads the script as a chunk of the environment's proxy and runs it under the script guard.
    // False when it did not run to its end: `runError` holds the Lua error of a run that
    // failed, and stays empty for a chunk that did not load.
    static bool runScript(lua_State* L, const QUuid& id, const QByteArray& script, bool scrambled,
                          const QString& chunkName, QString& runError);

    // The patterns of `package.path`, sorted and joined by ";".
    static QString searchPath(const IoMPackage& package);
};
