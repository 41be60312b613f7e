#include "io_modules/io_m_script_loader.h"

#include "zelkor_core/io/basic_encrypted_file.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

struct ScrambledReader
{
    EncryptedFile* file = nullptr;
    QByteArray piece;
};

} // namespace

QString scrambledName(const QString& path)
{
    return path + QStringLiteral(".dat");
}

bool loadScriptFile(const QString& path, bool scrambled, lua_State* L, QByteArray& contents,
                    QString& error, const QString& chunkName)
{
    contents.clear();
    const QFileInfo info(path);
    if (!info.exists()) {
        error = QCoreApplication::translate("QObject", "File could not be found");
        return false;
    }
    const QString expected = scrambled ? QStringLiteral("lua.dat") : QStringLiteral("lua");
    if (info.completeSuffix() != expected) {
        error = QCoreApplication::translate("QObject", "File must be in the .lua format");
        return false;
    }
    QFile file(path);
    // Only regular files are opened: a FIFO or a device would block the read for ever.
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        error = QCoreApplication::translate("QObject", "File could not be opened");
        return false;
    }
    const QByteArray bytes = file.readAll();
    const int status = loadScriptChunk(L, bytes, scrambled, chunkName);
    if (status != LUA_OK) {
        const char* message = lua_tostring(L, -1);
        error = QCoreApplication::translate("QObject", "Failed to load %1: %2")
                    .arg(chunkName, QString::fromUtf8(message ? message : ""));
    } else {
        contents = bytes;
    }
    lua_pop(L, 1);
    return status == LUA_OK;
}

int loadScriptChunk(lua_State* L, const QByteArray& bytes, bool scrambled, const QString& chunkName)
{
    const QByteArray name = chunkName.toUtf8();
    if (!scrambled)
        return luaL_loadbufferx(L, bytes.constData(), static_cast<std::size_t>(bytes.size()),
                                name.constData(), "t");
    QBuffer buffer;
    buffer.setData(bytes);
    BasicEncryptedFile file(&buffer);
    file.openForReading();
    ScrambledReader reader;
    reader.file = &file;
    const int status = lua_load(L, &readScrambledChunk, &reader, name.constData(), "t");
    file.close();
    return status;
}

const char* readScrambledChunk(lua_State*, void* state, std::size_t* size)
{
    auto* reader = static_cast<ScrambledReader*>(state);
    reader->piece = reader->file->read(16);
    *size = static_cast<std::size_t>(reader->piece.size());
    return reader->piece.isEmpty() ? nullptr : reader->piece.constData();
}
