// Reading the Lua scripts of IO-module packages: plain ".lua" files, or files stored scrambled
// by the program's stream scrambler with ".dat" appended. Scripts are loaded as text chunks only:
// Lua does not verify precompiled chunks, and a crafted one escapes any sandbox.
#pragma once

#include <QByteArray>
#include <QString>

#include <lua.hpp>

// The scrambled form's path: the path followed by ".dat".
QString scrambledName(const QString& path);

// Checks that the file exists, has the complete suffix "lua" (or "lua.dat" when scrambled), can
// be opened and compiles; on success `contents` holds the file's bytes as stored. On failure
// `contents` is empty and `error` says why. The Lua stack is left as it was.
bool loadScriptFile(const QString& path, bool scrambled, lua_State* L, QByteArray& contents,
                    QString& error, const QString& chunkName);

// Loads the bytes (read through the scrambler when `scrambled`) as a text chunk; Lua's status,
// with the chunk or the error message left on the stack.
int loadScriptChunk(lua_State* L, const QByteArray& bytes, bool scrambled,
                    const QString& chunkName);

// The lua_Reader of scrambled chunks: up to 16 plain bytes a call, none at the end.
const char* readScrambledChunk(lua_State* L, void* state, std::size_t* size);
