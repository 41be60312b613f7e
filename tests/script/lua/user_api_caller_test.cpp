// The log prefix of every caller kind, plain and marked.
#include "script/lua/user_api_caller.h"

#include <gtest/gtest.h>

namespace {

TEST(UserApiCallerTest, PrefixesOfEveryKind)
{
    struct Row
    {
        UserApi::Caller caller;
        const char* prefix;
        const char* marked;
    };
    const Row rows[] = {
        {UserApi::ScriptApiCaller{}, "Script API: ", "Script API*: "},
        {UserApi::WebApiCaller{}, "Web API: ", "Web API*: "},
        {UserApi::WebApiCaller{"Lobby panel %s"},
         "Web API (Lobby panel %s): ", "Web API* (Lobby panel %s): "},
        {UserApi::RemoteSiteCaller{}, "ACTION Remote Site: ", ""},
        {UserApi::TouchscreenCaller{}, "Touch: ", ""},
        {UserApi::SimpleEthernetApiCaller{}, "Ethernet API: ", ""},
        {UserApi::MobileAppCaller{}, "Mobile: ", ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(UserApi::logPrefix(row.caller), QByteArray(row.prefix));
        EXPECT_EQ(UserApi::markedLogPrefix(row.caller), QByteArray(row.marked)) << row.prefix;
    }
    // The kinds in index order.
    EXPECT_EQ(UserApi::Caller(UserApi::WebApiCaller{}).index(), 1u);
    EXPECT_EQ(UserApi::Caller(UserApi::MobileAppCaller{}).index(), 5u);
}

} // namespace
