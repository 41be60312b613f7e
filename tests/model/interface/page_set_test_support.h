// The stored bytes of a default page set, shared by the page set and touch station tests.
#pragma once

#include "../model_stream_support.h"

#include <QString>
#include <QVariant>

namespace PageSetTest {

// Block 554 of a new page set: zone A "Welcome" with the time, zone B nothing.
inline QByteArray defaultWelcomeBytes()
{
    return ModelTest::Bytes()
        .tag(554)
        .tag(555)
        .u8(2)
        .variant(QVariant(QStringLiteral("Welcome")))
        .tag(555)
        .u8(0)
        .variant(QVariant())
        .bytes();
}

// A new page set without its block tag: no fixture pages, the Welcome page, no default page.
inline QByteArray defaultPageSetBytes()
{
    return ModelTest::Bytes()
               .block(8, 0)
               .block(6, 1)
               .u8(203)
               .u32(0)
               .tag(550)
               .u8(255)
               .tag(37)
               .boolean(false)
               .bytes() +
           defaultWelcomeBytes();
}

} // namespace PageSetTest
