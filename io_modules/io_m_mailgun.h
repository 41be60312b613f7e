// The e-mail object of module scripts (Lua class Mailgun): it keeps the sending domain and the
// API key given to `new`, makes its mail client at the first `send_mail` (when the installation
// names the mail API host) and hands each outcome to the script's reply handler as (object,
// ok, status code, message). Runtime thread only; Lua owns it through a reference-counted
// pointer.
#pragma once

#include "script/lua/lua_bind_ref.h"
#include "script/lua/lua_bind_ref_counted_ptr.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>

class Mailgun;

namespace LuaBind {
class Namespace;
}

class IoMMailgun : public QObject
{
public:
    using Ptr = LuaBind::RefCountedPtr<IoMMailgun>;

    IoMMailgun(lua_State* L, const QString& domain, const QString& apiKey);
    // Releases the client with deleteLater, so a reply being delivered finishes first.
    ~IoMMailgun() override;

    const LuaBind::LuaRef& replyHandler() const;
    void setReplyHandler(const LuaBind::LuaRef& handler);

    // Sends through the client; `options` is a table {attachments, cc, tags (lists of texts),
    // headers (name -> value)}. Without a mail API host the reply handler hears the failure.
    void sendMail(const QString& from, const QString& to, const QString& subject,
                  const QString& text, const LuaBind::LuaRef& options);

    // Calls the reply handler ("Mailgun reply handler") with this object, whether the status
    // is 0, the status and the message.
    void onMailStatus(unsigned int statusCode, const std::string& message);

    // The paths of `paths` that name files inside `folder` (relative ones read from there),
    // as canonical paths; the others are left out.
    static QStringList attachablePaths(const QStringList& paths, const QString& folder);

    // Registers Mailgun into the namespace `api`.
    static void registerLuaClass(const LuaBind::Namespace& api);

private:
    struct Record;
    std::unique_ptr<Record> m_record;
};
