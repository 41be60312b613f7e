#include "zelkor_core/last_message_handler.h"

#include <gtest/gtest.h>

namespace {

TEST(LastMessageHandlerTest, EmptyBeforeTheFirstMessage)
{
    const LastMessageHandler handler;
    EXPECT_TRUE(handler.lastMessage().isEmpty());
}

TEST(LastMessageHandlerTest, KeepsOnlyTheLastTextOfEitherKind)
{
    LastMessageHandler handler;
    MessageHandler& base = handler;
    base.handleMessage(QStringLiteral("first"));
    EXPECT_EQ(handler.lastMessage(), QStringLiteral("first"));
    // The second kind drops its context and keeps the text alone.
    base.handleMessage(QStringLiteral("a file"), QStringLiteral("second"));
    EXPECT_EQ(handler.lastMessage(), QStringLiteral("second"));
    base.handleMessage(QString());
    const QString& text = handler;
    EXPECT_TRUE(text.isEmpty());
}

} // namespace
