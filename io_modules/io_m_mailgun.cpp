#include "io_modules/io_m_mailgun.h"

#include "io_modules/call_lua_handler.h"
#include "io_modules/io_m_lua_utils.h"
#include "io_modules/io_m_state_record.h"
#include "io_modules/mailgun.h"
#include "protocols/network_scope.h"
#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"
#include "script/lua/lua_bind_stack.h"

#include "zelkor_core/logging.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <map>

struct IoMMailgun::Record
{
    explicit Record(lua_State* state) : L(state), replyHandler(state) {}

    lua_State* L;
    LuaBind::LuaRef replyHandler;
    Mailgun* client = nullptr;
    QString domain;
    QString apiKey;
    QString apiHost;
};

namespace {

IoMMailgun& mailgunAt(lua_State* L)
{
    return *LuaBind::checkObject<IoMMailgun>(L, 1);
}

int mailgunNew(lua_State* L)
{
    const QString domain = LuaBind::Stack<QString>::get(L, 1);
    const QString apiKey = LuaBind::Stack<QString>::get(L, 2);
    LuaBind::push(L, IoMMailgun::Ptr(new IoMMailgun(L, domain, apiKey)));
    return 1;
}

int mailgunReplyHandler(lua_State* L)
{
    mailgunAt(L).replyHandler().push();
    return 1;
}

int mailgunSetReplyHandler(lua_State* L)
{
    IoMMailgun& mailgun = mailgunAt(L);
    mailgun.setReplyHandler(LuaBind::LuaRef::fromStack(L, 2));
    return 0;
}

int mailgunSendMail(lua_State* L)
{
    IoMMailgun::Ptr mailgun(&mailgunAt(L));
    const QString from = LuaBind::Stack<QString>::get(L, 2);
    const QString to = LuaBind::Stack<QString>::get(L, 3);
    const QString subject = LuaBind::Stack<QString>::get(L, 4);
    const QString text = LuaBind::Stack<QString>::get(L, 5);
    mailgun->sendMail(from, to, subject, text, LuaBind::LuaRef::fromStack(L, 6));
    return 0;
}

// A text or number, as text; anything else is not a text.
bool mailTextAt(lua_State* L, int index, QString& text)
{
    const int type = lua_type(L, index);
    if (type != LUA_TSTRING && type != LUA_TNUMBER)
        return false;
    std::size_t length = 0;
    const char* bytes = lua_tolstring(L, index, &length);
    text = QString::fromUtf8(bytes, static_cast<int>(length));
    return true;
}

// The texts at 1..n of the table under `key` of `options`.
QStringList mailTextList(const LuaBind::LuaRef& options, const char* key)
{
    QStringList texts;
    lua_State* L = options.state();
    options.push();
    lua_getfield(L, -1, key);
    if (lua_istable(L, -1)) {
        const lua_Integer length = IoMLuaUtils::sequenceLength(L, -1);
        for (lua_Integer i = 1; i <= length; ++i) {
            lua_geti(L, -1, i);
            QString text;
            if (mailTextAt(L, -1, text))
                texts.append(text);
            lua_pop(L, 1);
        }
    }
    lua_pop(L, 2);
    return texts;
}

Mailgun::Headers mailHeaders(const LuaBind::LuaRef& options)
{
    std::map<QString, QString> sorted;
    lua_State* L = options.state();
    options.push();
    lua_getfield(L, -1, "headers");
    if (lua_istable(L, -1)) {
        lua_pushnil(L);
        while (lua_next(L, -2)) {
            QString name;
            QString value;
            if (lua_type(L, -2) == LUA_TSTRING && mailTextAt(L, -1, value)) {
                std::size_t length = 0;
                const char* bytes = lua_tolstring(L, -2, &length);
                name = QString::fromUtf8(bytes, static_cast<int>(length));
                sorted[name] = value;
            }
            lua_pop(L, 1);
        }
    }
    lua_pop(L, 2);
    Mailgun::Headers headers;
    for (const auto& entry : sorted)
        headers.append(qMakePair(entry.first, entry.second));
    return headers;
}

void logMailText(const QString& text)
{
    gDebugLog(5, 2, "%s", text.toUtf8().constData());
}

} // namespace

IoMMailgun::IoMMailgun(lua_State* L, const QString& domain, const QString& apiKey)
    : m_record(std::make_unique<Record>(IoMLuaUtils::mainThread(L)))
{
    m_record->domain = domain;
    m_record->apiKey = apiKey;
}

IoMMailgun::~IoMMailgun()
{
    if (m_record->client)
        m_record->client->deleteLater();
}

const LuaBind::LuaRef& IoMMailgun::replyHandler() const
{
    return m_record->replyHandler;
}

void IoMMailgun::setReplyHandler(const LuaBind::LuaRef& handler)
{
    m_record->replyHandler = handler;
}

void IoMMailgun::sendMail(const QString& from, const QString& to, const QString& subject,
                          const QString& text, const LuaBind::LuaRef& options)
{
    const QString host = m_record->client ? m_record->apiHost : Mailgun::mailApiHost();
    if (host.isEmpty()) {
        const QString message =
            QCoreApplication::translate("QObject", "IO module e-mail: no mail API host is set");
        logMailText(message);
        onMailStatus(99, message.toStdString());
        return;
    }
    // As every sender of the program: a run confined to loopback reaches no other host.
    const QString hostName = QUrl(QStringLiteral("https://") + host).host();
    if (!NetworkScope::allowsHost(hostName)) {
        const QString message =
            QCoreApplication::translate(
                "QObject", "IO module e-mail: the network is confined to loopback (%1)")
                .arg(hostName);
        logMailText(message);
        onMailStatus(99, message.toStdString());
        return;
    }
    if (!m_record->client) {
        m_record->apiHost = host;
        m_record->client = new Mailgun(m_record->domain, m_record->apiKey, nullptr, host);
        connect(
            m_record->client, QOverload<unsigned int, std::string>::of(&Mailgun::mailStatus), this,
            [this](unsigned int status, std::string message) { onMailStatus(status, message); });
    }
    QStringList attachments;
    QStringList copies;
    QStringList tags;
    Mailgun::Headers headers;
    if (options.isTable()) {
        const IoMStateRecord* record = IoMStateRecord::of(m_record->L);
        attachments = attachablePaths(mailTextList(options, "attachments"),
                                      record ? record->packageFolder : QString());
        copies = mailTextList(options, "cc");
        tags = mailTextList(options, "tags");
        headers = mailHeaders(options);
    }
    m_record->client->send(from, to, subject, text, attachments, copies, tags, headers);
}

void IoMMailgun::onMailStatus(unsigned int statusCode, const std::string& message)
{
    const Ptr self(this);
    callLuaHandler(m_record->replyHandler, QStringLiteral("Mailgun reply handler"), self,
                   statusCode == 0, static_cast<lua_Integer>(statusCode),
                   QString::fromStdString(message));
}

QStringList IoMMailgun::attachablePaths(const QStringList& paths, const QString& folder)
{
    QStringList kept;
    const QString root = folder.isEmpty() ? QString() : QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty())
        return kept;
    const QDir base(root);
    for (const QString& path : paths) {
        const QString canonical = QFileInfo(base.absoluteFilePath(path)).canonicalFilePath();
        if (canonical.startsWith(root + QLatin1Char('/')) && QFileInfo(canonical).isFile())
            kept.append(canonical);
    }
    return kept;
}

void IoMMailgun::registerLuaClass(const LuaBind::Namespace& api)
{
    LuaBind::Class<Ptr>(api.state(), "Mailgun")
        .staticFunction("new", &mailgunNew)
        .getter("reply_handler", &mailgunReplyHandler)
        .setter("reply_handler", &mailgunSetReplyHandler)
        .method("send_mail", &mailgunSendMail)
        .end(api);
}
