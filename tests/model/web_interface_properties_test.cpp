// Web interface properties: the certificate and the switch survive load and save, and every
// older form drops its custom web pages while marking in the collector whether it had any.
#include "model_stream_support.h"

#include "model/legacy_web_file.h"
#include "model/web_interface_properties.h"

#include <memory>

using namespace ModelTest;

namespace {

const QString certificate =
    QStringLiteral("-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n");

} // namespace

TEST(WebInterfacePropertiesTest, CurrentFormFlagAndCertificate)
{
    WebInterfaceProperties properties;
    EXPECT_FALSE(properties.hasCertificate());
    properties.setWebInterfaceFlag(true);
    properties.setCertificate(certificate);
    const QByteArray expected = Bytes().boolean(true).text(certificate).bytes();
    EXPECT_EQ(writeBytes([&](OutStream& out) { properties.streamOut(out); }), expected);
    for (const auto& copy : {objectRoundTrip(properties), textRoundTrip(properties)}) {
        EXPECT_TRUE(copy->webInterfaceFlag());
        EXPECT_EQ(copy->certificate(), certificate);
    }
    std::unique_ptr<WebInterfaceProperties> clone(properties.clone());
    EXPECT_EQ(clone->id, Archive::INVALID_OBJECT);
    EXPECT_EQ(clone->certificate(), certificate);
    EXPECT_TRUE(clone->webInterfaceFlag());
}

TEST(WebInterfacePropertiesTest, OlderFormsByVersion)
{
    const auto fileMap = [](quint32 count) {
        Bytes bytes;
        bytes.block(8, count);
        for (quint32 i = 0; i < count; ++i)
            bytes.text(QStringLiteral("page%1.html").arg(i))
                .tag(456)
                .value(QByteArray("<html/>"))
                .u8(1);
        return bytes.u8(0).bytes();
    };
    struct Case
    {
        quint16 version;
        QByteArray bytes;
        bool flag;
        int legacyMark; // -1: the collector is not touched
    };
    const Case cases[] = {
        {369, Bytes().boolean(true).text(certificate).bytes(), true, -1},
        {368, fileMap(3) + Bytes().boolean(true).text(certificate).bytes(), true, 1},
        {300, fileMap(3) + Bytes().boolean(false).text(certificate).bytes(), false, 1},
        {300, fileMap(0) + Bytes().boolean(true).text(certificate).bytes(), true, 0},
        // A u8 count of files with byte-array data, then the flag.
        {21,
         Bytes()
             .u8(1)
             .text(QStringLiteral("index.html"))
             .value(QByteArray("x"))
             .u8(0)
             .boolean(true)
             .text(certificate)
             .value(QByteArray("dropped"))
             .bytes(),
         true, 1},
        // No flag yet.
        {20, Bytes().u8(0).text(certificate).value(QByteArray()).bytes(), false, 0},
        // Text file data.
        {16,
         Bytes()
             .u8(2)
             .text(QStringLiteral("a"))
             .text(QStringLiteral("data"))
             .u8(0)
             .text(QStringLiteral("b"))
             .text(QStringLiteral("more"))
             .u8(1)
             .text(certificate)
             .value(QByteArray("dropped"))
             .bytes(),
         false, 1},
        {7, Bytes().text(certificate).value(QByteArray("dropped")).bytes(), false, -1},
        {70, Bytes().u8(0).boolean(true).text(certificate).bytes(), true, 0},
        {69, Bytes().u8(0).boolean(true).text(certificate).value(QByteArray("z")).bytes(), true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const auto legacy = std::make_shared<LegacyStreamedData>();
        legacy->legacyWebInterfaceFiles = c.legacyMark != 1;
        const bool before = legacy->legacyWebInterfaceFiles;
        WebInterfaceProperties properties;
        ASSERT_TRUE(readBytes(
            c.bytes, c.version, [&](InStream& in) { properties.streamIn(in); }, legacy));
        EXPECT_EQ(properties.webInterfaceFlag(), c.flag);
        EXPECT_EQ(properties.certificate(), certificate);
        if (c.legacyMark < 0)
            EXPECT_EQ(legacy->legacyWebInterfaceFiles, before);
        else
            EXPECT_EQ(legacy->legacyWebInterfaceFiles, c.legacyMark == 1);
        // Without a collector the same bytes read the same.
        WebInterfaceProperties alone;
        EXPECT_TRUE(readBytes(c.bytes, c.version, [&](InStream& in) { alone.streamIn(in); }));
        EXPECT_EQ(alone.certificate(), certificate);
    }
}

TEST(WebInterfacePropertiesTest, ClaimedFilesBeyondTheStreamAreRefused)
{
    WebInterfaceProperties properties;
    properties.setCertificate(certificate);
    const QByteArray bytes = Bytes().block(8, 0x7FFFFFFF).text(QStringLiteral("a")).bytes();
    EXPECT_EQ(
        errorOf([&] { readBytes(bytes, 300, [&](InStream& in) { properties.streamIn(in); }); }),
        "Error reading from file");
    EXPECT_EQ(properties.certificate(), certificate);
}

TEST(LegacyWebFileTest, RecordFieldsInOrder)
{
    LegacyWebFile file;
    file.content = QByteArray("body");
    file.flag = 3;
    EXPECT_EQ(writeBytes([&](OutStream& out) { Archive::writeValue(out, file); }),
              Bytes().tag(456).value(QByteArray("body")).u8(3).bytes());
    const LegacyWebFile copy = binaryRoundTrip(file);
    EXPECT_EQ(copy.content, file.content);
    EXPECT_EQ(copy.flag, 3);
}
