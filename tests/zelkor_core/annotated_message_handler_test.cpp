#include "zelkor_core/multiple_annotated_message_handler.h"

#include <gtest/gtest.h>

namespace {

TEST(MultipleAnnotatedMessageHandlerTest, ListsEveryReportInArrivalOrder)
{
    MultipleAnnotatedMessageHandler handler;
    AnnotatedMessageHandler& annotated = handler;
    MessageHandler& plain = handler;
    plain.handleMessage(QStringLiteral("first"));
    plain.handleMessage(QStringLiteral("context"), QStringLiteral("second"));
    annotated.handleAnnotatedMessage(QStringLiteral("third"), QVariant(42));
    annotated.handleMessage(QStringLiteral("first"));
    ASSERT_EQ(handler.messages().size(), 4u);
    EXPECT_EQ(handler.messages()[0].message, QStringLiteral("first"));
    EXPECT_FALSE(handler.messages()[0].annotation.isValid());
    EXPECT_EQ(handler.messages()[1].message, QStringLiteral("second"));
    EXPECT_FALSE(handler.messages()[1].annotation.isValid());
    EXPECT_EQ(handler.messages()[2].message, QStringLiteral("third"));
    EXPECT_EQ(handler.messages()[2].annotation, QVariant(42));
    EXPECT_EQ(handler.messages()[3].message, QStringLiteral("first"));
}

} // namespace
