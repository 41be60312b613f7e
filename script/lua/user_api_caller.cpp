#include "script/lua/user_api_caller.h"

namespace UserApi {

namespace {

// "Web API" or its marked form, then ": " or " (client): ".
QByteArray webPrefix(const char* head, const WebApiCaller& web)
{
    QByteArray prefix(head);
    if (web.client.isEmpty())
        return prefix + ": ";
    return prefix + " (" + web.client + "): ";
}

struct PrefixOf
{
    bool marked;

    QByteArray operator()(const ScriptApiCaller&) const
    {
        return marked ? QByteArrayLiteral("Script API*: ") : QByteArrayLiteral("Script API: ");
    }
    QByteArray operator()(const WebApiCaller& web) const
    {
        return webPrefix(marked ? "Web API*" : "Web API", web);
    }
    QByteArray operator()(const RemoteSiteCaller&) const
    {
        return marked ? QByteArray() : QByteArrayLiteral("ACTION Remote Site: ");
    }
    QByteArray operator()(const TouchscreenCaller&) const
    {
        return marked ? QByteArray() : QByteArrayLiteral("Touch: ");
    }
    QByteArray operator()(const SimpleEthernetApiCaller&) const
    {
        return marked ? QByteArray() : QByteArrayLiteral("Ethernet API: ");
    }
    QByteArray operator()(const MobileAppCaller&) const
    {
        return marked ? QByteArray() : QByteArrayLiteral("Mobile: ");
    }
};

} // namespace

QByteArray logPrefix(const Caller& caller)
{
    return std::visit(PrefixOf{false}, caller);
}

QByteArray markedLogPrefix(const Caller& caller)
{
    return std::visit(PrefixOf{true}, caller);
}

} // namespace UserApi
