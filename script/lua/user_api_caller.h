// Who asked for a user command: the controller script API, the web interface, the remote site,
// a touch screen, the simple Ethernet API or the mobile application. Every command of the user
// command layer takes the caller by value and begins its log line with the caller's prefix, so
// the log reads the same whichever front end issued the command. The script values and the
// trigger runtime take the "Script API: " prefix from here as well.
#pragma once

#include <QByteArray>

#include <variant>

namespace UserApi {

struct ScriptApiCaller
{
};

struct WebApiCaller
{
    // Describes the web client; may be empty.
    QByteArray client;
};

struct RemoteSiteCaller
{
};

struct TouchscreenCaller
{
};

struct SimpleEthernetApiCaller
{
};

struct MobileAppCaller
{
};

// The six kinds in index order (0 script ... 5 mobile).
using Caller = std::variant<ScriptApiCaller, WebApiCaller, RemoteSiteCaller, TouchscreenCaller,
                            SimpleEthernetApiCaller, MobileAppCaller>;

// "Script API: ", "Web API: " or "Web API (client): ", "ACTION Remote Site: ", "Touch: ",
// "Ethernet API: ", "Mobile: ".
QByteArray logPrefix(const Caller& caller);
// "Script API*: " and "Web API*..." for the script and web callers; empty for the others.
QByteArray markedLogPrefix(const Caller& caller);

} // namespace UserApi
