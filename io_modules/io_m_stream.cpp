#include "io_modules/io_m_stream.h"

#include "io_modules/call_lua_handler.h"
#include "io_modules/io_m_shared_hold.h"
#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"
#include "script/lua/lua_bind_ref_counted_ptr.h"

#include <QIODevice>

#include <climits>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>

namespace {

using StreamPtr = LuaBind::RefCountedPtr<IoMStream>;

// The stream as an asynchronous read form's callback sees it: only reads and queries.
struct ReadOnlyStream
{
    StreamPtr stream;
};

// Any stream reference, full or read-only.
IoMStream* anyStream(lua_State* L)
{
    if (auto* readOnly = LuaBind::testClass<ReadOnlyStream>(L, 1))
        return readOnly->stream.get();
    return LuaBind::checkObject<IoMStream>(L, 1);
}

IoMStream* fullStream(lua_State* L)
{
    return LuaBind::checkObject<IoMStream>(L, 1);
}

// Device values reach scripts cut to their low 32 bits.
void pushCut(lua_State* L, qint64 value)
{
    lua_pushinteger(L, static_cast<lua_Integer>(static_cast<std::int32_t>(
                           static_cast<std::uint32_t>(static_cast<quint64>(value)))));
}

// Fills the table on top of the stack.
void fillByteTable(lua_State* L, const QByteArray& data, bool asSigned)
{
    for (int i = 0; i < data.size(); ++i) {
        const char byte = data.at(i);
        lua_pushinteger(L, asSigned ? static_cast<lua_Integer>(static_cast<signed char>(byte))
                                    : static_cast<lua_Integer>(static_cast<unsigned char>(byte)));
        lua_rawseti(L, -2, i + 1);
    }
}

// UTF-8 text up to the first NUL, invalid sequences replaced.
QByteArray cleanText(const char* data, int size)
{
    return QString::fromUtf8(data, static_cast<int>(qstrnlen(data, static_cast<uint>(size))))
        .toUtf8();
}

void pushText(lua_State* L, const QByteArray& data)
{
    const QByteArray text = cleanText(data.constData(), data.size());
    lua_pushlstring(L, text.constData(), static_cast<std::size_t>(text.size()));
}

// A count larger than what the device holds would only allocate room that stays empty.
qint64 boundedCount(QIODevice* device, lua_Integer requested)
{
    return qMin<qint64>(requested, device->bytesAvailable());
}

enum class StreamRead { Read, ReadLine, ReadAll, Peek };

QByteArray readStream(lua_State* L, StreamRead kind)
{
    QIODevice* device = anyStream(L)->device();
    const lua_Integer requested = kind == StreamRead::ReadAll ? 0 : luaL_checkinteger(L, 2);
    if (!device || requested < 0)
        return QByteArray();
    switch (kind) {
    case StreamRead::Read:
        return device->read(boundedCount(device, requested));
    case StreamRead::Peek:
        return device->peek(boundedCount(device, requested));
    case StreamRead::ReadLine:
        // readLine(n) returns at most n - 1 bytes; 0 means no limit.
        return device->readLine(
            requested == 0 ? 0 : qMin<qint64>(requested, device->bytesAvailable() + 1));
    case StreamRead::ReadAll:
        return device->readAll();
    }
    return QByteArray();
}

template <StreamRead kind, bool asSigned = false> int readStreamBytes(lua_State* L)
{
    // The table is made before the device is read.
    lua_createtable(L, 0, 0);
    fillByteTable(L, readStream(L, kind), asSigned);
    return 1;
}

template <StreamRead kind> int readStreamText(lua_State* L)
{
    pushText(L, readStream(L, kind));
    return 1;
}

// Bytes a stream may hold that its peer has not taken yet (a socket to a host that never
// reads); a write beyond them is refused with an error to the script.
constexpr qint64 unsentLimit = qint64(8) * 1024 * 1024;

void refuseBeyondUnsentLimit(lua_State* L, const QIODevice& device, qint64 size)
{
    const qint64 waiting = device.bytesToWrite();
    if (waiting > unsentLimit - size)
        luaL_error(L, "Stream write refused: %d KB are still waiting to be sent",
                   static_cast<int>(waiting / 1024));
}

int writeString(lua_State* L)
{
    IoMStream* stream = fullStream(L);
    std::size_t length = 0;
    const char* text = luaL_checklstring(L, 2, &length);
    QIODevice* device = stream->device();
    if (!device) {
        lua_pushinteger(L, 0);
        return 1;
    }
    const QByteArray bytes = cleanText(text, static_cast<int>(qMin<std::size_t>(length, INT_MAX)));
    refuseBeyondUnsentLimit(L, *device, bytes.size());
    pushCut(L, device->write(bytes));
    return 1;
}

int writeBytes(lua_State* L)
{
    QIODevice* device = fullStream(L)->device();
    if (!device || !lua_istable(L, 2)) {
        lua_pushinteger(L, 0);
        return 1;
    }
    QByteArray bytes;
    // Raw reads up to the raw length: no metamethod runs, so the loop ends with the table.
    const auto length = static_cast<lua_Integer>(lua_rawlen(L, 2));
    for (lua_Integer i = 1; i <= length; ++i) {
        if (lua_rawgeti(L, 2, i) != LUA_TNUMBER) {
            lua_pop(L, 1);
            break;
        }
        const lua_Integer value = luaL_checkinteger(L, lua_gettop(L));
        bytes.append(static_cast<char>(value & 0xFF));
        lua_pop(L, 1);
    }
    refuseBeyondUnsentLimit(L, *device, bytes.size());
    pushCut(L, device->write(bytes));
    return 1;
}

int seekTo(lua_State* L)
{
    QIODevice* device = fullStream(L)->device();
    const lua_Integer position = luaL_checkinteger(L, 2);
    lua_pushboolean(L, device && device->seek(position));
    return 1;
}

int resetDevice(lua_State* L)
{
    QIODevice* device = fullStream(L)->device();
    lua_pushboolean(L, device && device->reset());
    return 1;
}

int openDevice(lua_State* L)
{
    QIODevice* device = fullStream(L)->device();
    const lua_Integer mode = luaL_checkinteger(L, 2);
    lua_pushboolean(L, device && device->open(QIODevice::OpenMode(static_cast<int>(mode))));
    return 1;
}

int closeDevice(lua_State* L)
{
    if (QIODevice* device = fullStream(L)->device())
        device->close();
    return 0;
}

template <qint64 (*read)(const QIODevice&)> int integerProperty(lua_State* L)
{
    QIODevice* device = anyStream(L)->device();
    pushCut(L, device ? read(*device) : 0);
    return 1;
}

template <bool (*read)(const QIODevice&), bool noDevice = false> int booleanProperty(lua_State* L)
{
    QIODevice* device = anyStream(L)->device();
    lua_pushboolean(L, device ? read(*device) : noDevice);
    return 1;
}

qint64 openModeOf(const QIODevice& d)
{
    return static_cast<int>(d.openMode());
}
qint64 bytesAvailableOf(const QIODevice& d)
{
    return d.bytesAvailable();
}
qint64 bytesToWriteOf(const QIODevice& d)
{
    return d.bytesToWrite();
}
qint64 posOf(const QIODevice& d)
{
    return d.pos();
}
bool atEndOf(const QIODevice& d)
{
    return d.atEnd();
}
bool readableOf(const QIODevice& d)
{
    return d.isReadable();
}
bool writeableOf(const QIODevice& d)
{
    return (d.openMode() & QIODevice::WriteOnly) != 0;
}
bool sequentialOf(const QIODevice& d)
{
    return d.isSequential();
}
bool canReadLineOf(const QIODevice& d)
{
    return d.canReadLine();
}
bool isOpenOf(const QIODevice& d)
{
    return d.isOpen();
}

int streamErrorString(lua_State* L)
{
    QIODevice* device = anyStream(L)->device();
    LuaBind::Stack<QString>::push(L, device ? device->errorString() : QString());
    return 1;
}

template <LuaBind::LuaRef (IoMStream::*get)() const> int getStreamHandler(lua_State* L)
{
    (fullStream(L)->*get)().push();
    return 1;
}

template <void (IoMStream::*set)(LuaBind::LuaRef)> int setStreamHandler(lua_State* L)
{
    (fullStream(L)->*set)(LuaBind::LuaRef::fromStack(L, 2));
    return 0;
}

struct AsyncForm
{
    const char* name;
    const char* callbackName;
    lua_CFunction plain;
    int arguments;
    bool writes;
};

#define IOM_STREAM_ASYNC(name, plain, arguments, writes)                                           \
    {                                                                                              \
        name "_async", name "_async callback", plain, arguments, writes                            \
    }

const AsyncForm asyncForms[] = {
    IOM_STREAM_ASYNC("read_bytes", &readStreamBytes<StreamRead::Read>, 1, false),
    IOM_STREAM_ASYNC("read_line_bytes", &readStreamBytes<StreamRead::ReadLine>, 1, false),
    IOM_STREAM_ASYNC("peek_bytes", (&readStreamBytes<StreamRead::Peek, true>), 1, false),
    IOM_STREAM_ASYNC("read_string", &readStreamText<StreamRead::Read>, 1, false),
    IOM_STREAM_ASYNC("read_line_string", &readStreamText<StreamRead::ReadLine>, 1, false),
    IOM_STREAM_ASYNC("peek_string", &readStreamText<StreamRead::Peek>, 1, false),
    IOM_STREAM_ASYNC("read_all_bytes", &readStreamBytes<StreamRead::ReadAll>, 0, false),
    IOM_STREAM_ASYNC("read_all_string", &readStreamText<StreamRead::ReadAll>, 0, false),
    IOM_STREAM_ASYNC("write_string", &writeString, 1, true),
    IOM_STREAM_ASYNC("write_bytes", &writeBytes, 1, true),
    IOM_STREAM_ASYNC("seek", &seekTo, 1, true),
    IOM_STREAM_ASYNC("open", &openDevice, 1, true),
    IOM_STREAM_ASYNC("reset", &resetDevice, 0, true),
    IOM_STREAM_ASYNC("open_mode", &integerProperty<&openModeOf>, 0, false),
    IOM_STREAM_ASYNC("bytes_available", &integerProperty<&bytesAvailableOf>, 0, false),
    IOM_STREAM_ASYNC("bytes_to_write", &integerProperty<&bytesToWriteOf>, 0, false),
    IOM_STREAM_ASYNC("pos", &integerProperty<&posOf>, 0, false),
    IOM_STREAM_ASYNC("at_end", (&booleanProperty<&atEndOf, true>), 0, false),
    IOM_STREAM_ASYNC("readable", &booleanProperty<&readableOf>, 0, false),
    IOM_STREAM_ASYNC("writeable", &booleanProperty<&writeableOf>, 0, false),
    IOM_STREAM_ASYNC("sequential", &booleanProperty<&sequentialOf>, 0, false),
    IOM_STREAM_ASYNC("can_read_line", &booleanProperty<&canReadLineOf>, 0, false),
    IOM_STREAM_ASYNC("is_open", &booleanProperty<&isOpenOf>, 0, false),
    IOM_STREAM_ASYNC("error_string", &streamErrorString, 0, false),
};

#undef IOM_STREAM_ASYNC

// The plain form's result, then callback(stream, result); nothing returned.
int runAsync(lua_State* L, const AsyncForm& form)
{
    IoMStream* stream = form.writes ? fullStream(L) : anyStream(L);
    const LuaBind::LuaRef callback = LuaBind::LuaRef::fromStack(L, form.arguments + 2);
    lua_settop(L, form.arguments + 1);
    form.plain(L);
    const LuaBind::LuaRef result = LuaBind::LuaRef::popTop(L);
    const QString description = QString::fromLatin1(form.callbackName);
    if (form.writes)
        callLuaHandler(callback, description, StreamPtr(stream), result);
    else
        callLuaHandler(callback, description, ReadOnlyStream{StreamPtr(stream)}, result);
    return 0;
}

template <std::size_t I> int asyncAt(lua_State* L)
{
    return runAsync(L, asyncForms[I]);
}

template <class F, class R, std::size_t... I>
void addAsyncForms(F& full, R& readOnly, std::index_sequence<I...>)
{
    ((full.method(asyncForms[I].name, &asyncAt<I>),
      asyncForms[I].writes ? void() : void(readOnly.method(asyncForms[I].name, &asyncAt<I>))),
     ...);
}

// The members that only read, for both references.
template <class C> C& addReadMembers(C& c)
{
    return c.method("read_bytes", &readStreamBytes<StreamRead::Read>)
        .method("read_string", &readStreamText<StreamRead::Read>)
        .method("read_line_bytes", &readStreamBytes<StreamRead::ReadLine>)
        .method("read_line_string", &readStreamText<StreamRead::ReadLine>)
        .method("read_all_bytes", &readStreamBytes<StreamRead::ReadAll>)
        .method("read_all_string", &readStreamText<StreamRead::ReadAll>)
        .method("peek_bytes", &readStreamBytes<StreamRead::Peek, true>)
        .method("peek_string", &readStreamText<StreamRead::Peek>)
        .getter("open_mode", &integerProperty<&openModeOf>)
        .getter("bytes_available", &integerProperty<&bytesAvailableOf>)
        .getter("bytes_to_write", &integerProperty<&bytesToWriteOf>)
        .getter("at_end", &booleanProperty<&atEndOf, true>)
        .getter("pos", &integerProperty<&posOf>)
        .getter("readable", &booleanProperty<&readableOf>)
        .getter("writeable", &booleanProperty<&writeableOf>)
        .getter("sequential", &booleanProperty<&sequentialOf>)
        .getter("can_read_line", &booleanProperty<&canReadLineOf>)
        .getter("error_string", &streamErrorString)
        .getter("is_open", &booleanProperty<&isOpenOf>);
}

// Calls a handler with a counted reference, so the stream outlives whatever the handler does.
template <typename... A>
void dispatchStreamHandler(IoMStream* stream, const LuaBind::LuaRef& slot, const char* description,
                           const A&... arguments)
{
    const StreamPtr self = holdShared(stream);
    if (!self)
        return; // not shared with a script: nobody to tell
    const LuaBind::LuaRef handler = slot;
    callLuaHandler(handler, QString::fromLatin1(description), self, arguments...);
}

} // namespace

IoMStream::IoMStream(lua_State* L)
    : m_readyReadHandler(L), m_bytesWrittenHandler(L), m_aboutToCloseHandler(L), m_L(L)
{
}

IoMStream::~IoMStream() = default;

void IoMStream::setDevice(QIODevice* device)
{
    if (m_device) {
        disconnectDevice(m_device);
        disconnect(m_device, &QIODevice::readyRead, this, &IoMStream::onReadyRead);
        disconnect(m_device, &QIODevice::bytesWritten, this, &IoMStream::onBytesWritten);
        disconnect(m_device, &QIODevice::aboutToClose, this, &IoMStream::onAboutToClose);
        m_device = nullptr;
    }
    if (!device)
        return;
    connectDevice(device);
    connect(device, &QIODevice::readyRead, this, &IoMStream::onReadyRead);
    connect(device, &QIODevice::bytesWritten, this, &IoMStream::onBytesWritten);
    connect(device, &QIODevice::aboutToClose, this, &IoMStream::onAboutToClose);
    m_device = device;
}

void IoMStream::setReadyReadHandler(LuaBind::LuaRef handler)
{
    m_readyReadHandler = std::move(handler);
}

void IoMStream::setBytesWrittenHandler(LuaBind::LuaRef handler)
{
    m_bytesWrittenHandler = std::move(handler);
}

void IoMStream::setAboutToCloseHandler(LuaBind::LuaRef handler)
{
    m_aboutToCloseHandler = std::move(handler);
}

void IoMStream::connectDevice(QIODevice*) {}

void IoMStream::disconnectDevice(QIODevice*) {}

void IoMStream::onReadyRead()
{
    dispatchStreamHandler(this, m_readyReadHandler, "Stream ready read handler");
}

void IoMStream::onBytesWritten(qint64 count)
{
    dispatchStreamHandler(
        this, m_bytesWrittenHandler, "Stream bytes written handler",
        static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<quint64>(count))));
}

void IoMStream::onAboutToClose()
{
    dispatchStreamHandler(this, m_aboutToCloseHandler, "Stream about to close handler");
}

void IoMStream::registerLuaClass(const LuaBind::Namespace& api)
{
    lua_State* L = api.state();
    LuaBind::Class<StreamPtr> full(L, "Stream");
    LuaBind::Class<ReadOnlyStream> readOnly(L, "Stream", "Stream (read-only)");
    addReadMembers(full)
        .method("write_string", &writeString)
        .method("write_bytes", &writeBytes)
        .method("seek", &seekTo)
        .method("reset", &resetDevice)
        .method("open", &openDevice)
        .method("close", &closeDevice)
        .getter("ready_read_handler", &getStreamHandler<&IoMStream::getReadyReadHandler>)
        .setter("ready_read_handler", &setStreamHandler<&IoMStream::setReadyReadHandler>)
        .getter("bytes_written_handler", &getStreamHandler<&IoMStream::getBytesWrittenHandler>)
        .setter("bytes_written_handler", &setStreamHandler<&IoMStream::setBytesWrittenHandler>)
        .getter("about_to_close_handler", &getStreamHandler<&IoMStream::getAboutToCloseHandler>)
        .setter("about_to_close_handler", &setStreamHandler<&IoMStream::setAboutToCloseHandler>)
        .constant("NOT_OPEN_MODE", 0)
        .constant("READ_ONLY_MODE", 1)
        .constant("WRITE_ONLY_MODE", 2)
        .constant("READ_WRITE_MODE", 3)
        .constant("APPEND_MODE", 4)
        .constant("TRUNCATE_MODE", 8);
    addReadMembers(readOnly);
    addAsyncForms(full, readOnly, std::make_index_sequence<std::size(asyncForms)>{});
    // Registration stacks: the read-only class sits above the full one.
    readOnly.end(api);
    full.end(api);
}
