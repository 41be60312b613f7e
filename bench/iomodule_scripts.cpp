// IO-module script files: loadScriptFile of a 1 MB scrambled script (read, suffix checks,
// unscrambled through the 16-byte reader and compiled), beside luaL_loadbufferx compiling the
// same plain bytes already in memory. Goal: the scrambled file load takes at most 3 times the
// bare compile.
#include "io_modules/io_m_script_loader.h"
#include "zelkor_core/io/basic_encrypted_file.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <lua.hpp>

namespace {

QByteArray benchScriptText()
{
    QByteArray text = "local handlers = {}\n";
    for (int i = 0; text.size() < 1024 * 1024; ++i)
        text += "function handlers.on" + QByteArray::number(i) + "(event, value)\n  if value > " +
                QByteArray::number(i % 97) +
                " then\n    return event .. 'high'\n  end\n  return nil\nend\n";
    return text + "return handlers\n";
}

QByteArray benchScrambled(const QByteArray& text)
{
    QByteArray stored;
    QBuffer buffer(&stored);
    BasicEncryptedFile file(&buffer);
    file.openForWriting();
    file.write(text);
    file.close();
    return stored;
}

void BM_LoadScrambledScriptFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("main.lua.dat"));
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(benchScrambled(benchScriptText()));
    }
    lua_State* L = luaL_newstate();
    for (auto _ : state) {
        QByteArray contents;
        QString error;
        const bool loaded =
            loadScriptFile(path, true, L, contents, error, QStringLiteral("main.lua.dat"));
        benchmark::DoNotOptimize(loaded);
        if (!loaded)
            state.SkipWithError("the script did not load");
        lua_gc(L, LUA_GCCOLLECT, 0);
    }
    lua_close(L);
}
BENCHMARK(BM_LoadScrambledScriptFile)->Unit(benchmark::kMillisecond);

void BM_LoadPlainBuffer(benchmark::State& state)
{
    const QByteArray text = benchScriptText();
    lua_State* L = luaL_newstate();
    for (auto _ : state) {
        const int status = luaL_loadbufferx(L, text.constData(), static_cast<size_t>(text.size()),
                                            "main.lua", "t");
        benchmark::DoNotOptimize(status);
        if (status != LUA_OK)
            state.SkipWithError("the script did not compile");
        lua_pop(L, 1);
        lua_gc(L, LUA_GCCOLLECT, 0);
    }
    lua_close(L);
}
BENCHMARK(BM_LoadPlainBuffer)->Unit(benchmark::kMillisecond);

} // namespace
