// The SigV4 URI encoding: a table of cases and 1,000 random Unicode strings against Python's
// urllib.parse.quote (safe "-_.~" with the slash encoded, "-_.~/" without).
#include "zelkor_aws/uri_encode.h"

#include "protocols/python_script.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTemporaryFile>

#include <gtest/gtest.h>

namespace UriEncodeTesting {

struct Case
{
    const char* text;
    bool encodeSlash;
    const char* encoded;
};

TEST(UriEncodeTest, EncodesEveryByteButTheUnreservedOnes)
{
    const Case cases[] = {
        {"a b+é/~_", true, "a%20b%2B%C3%A9%2F~_"},
        {"a b+é/~_", false, "a%20b%2B%C3%A9/~_"},
        {"AZaz09-._~", true, "AZaz09-._~"},
        {"", true, ""},
        {"/", false, "/"},
        {"%", false, "%25"},
        {"key:with*stars?&=", false, "key%3Awith%2Astars%3F%26%3D"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(uriEncode(QString::fromUtf8(c.text), c.encodeSlash), QByteArray(c.encoded))
            << c.text;
}

TEST(UriEncodeTest, EqualsPythonsQuoteOverRandomUnicodeStrings)
{
    if (systemPython().isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    QRandomGenerator random(20240305);
    QJsonArray texts;
    for (int i = 0; i < 1000; ++i) {
        QString text;
        const int length = random.bounded(1, 24);
        for (int j = 0; j < length; ++j) {
            // Printable ASCII, Latin, CJK and characters beyond the basic plane.
            const int kind = random.bounded(4);
            char32_t code = kind == 0   ? random.bounded(0x20, 0x7F)
                            : kind == 1 ? random.bounded(0xA0, 0x250)
                            : kind == 2 ? random.bounded(0x4E00, 0x9FFF)
                                        : random.bounded(0x1F300, 0x1F64F);
            text += QString::fromUcs4(&code, 1);
        }
        texts.append(text);
    }
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(QJsonDocument(texts).toJson());
    file.flush();
    const auto output =
        runPython(QStringLiteral("import json, sys, urllib.parse\n"
                                 "texts = json.load(open(sys.argv[1], encoding='utf-8'))\n"
                                 "print(json.dumps([[urllib.parse.quote(t, safe='-_.~'),"
                                 " urllib.parse.quote(t, safe='-_.~/')] for t in texts]))\n"),
                  {file.fileName()});
    ASSERT_TRUE(output.has_value());
    const QJsonArray expected = QJsonDocument::fromJson(output->toUtf8()).array();
    ASSERT_EQ(expected.size(), texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        const QString text = texts.at(i).toString();
        EXPECT_EQ(uriEncode(text, true), expected.at(i).toArray().at(0).toString().toLatin1());
        EXPECT_EQ(uriEncode(text, false), expected.at(i).toArray().at(1).toString().toLatin1());
    }
}

} // namespace UriEncodeTesting
