#include "io_modules/io_m_json_parser_base.h"

#include <QJsonArray>

#include "qt_text_printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using IoModules::JsonStreaming::isAtLeast;

namespace {

struct ProbeRecord
{
    QJsonValue value = QStringLiteral("untouched");
};

// Reads one key of the object under the modes the test sets.
class ProbeParser final : public IoMJsonParserBase<ProbeRecord>
{
public:
    QJsonValue::Type expected = QJsonValue::String;
    bool optional = false;
    bool strict = true;

    void parseObject(const QJsonObject& json, ProbeRecord& out, QStringList& errors) override
    {
        out.value = readValue(json, QLatin1String("k"), expected, errors, optional, strict);
    }
};

QJsonObject withKey(const QJsonValue& value)
{
    QJsonObject json{{"other", 1}};
    if (!value.isUndefined())
        json.insert("k", value);
    return json;
}

} // namespace

TEST(IoMJsonParserBaseTest, ReadValueFollowsTheNineRows)
{
    struct Case
    {
        bool optional;
        QJsonValue value;
        bool strict;
        QJsonValue::Type result;
        const char* message;
    };
    const QJsonValue absent(QJsonValue::Undefined);
    const Case cases[] = {
        {true, absent, true, QJsonValue::Undefined, nullptr},
        {true, QJsonValue(), true, QJsonValue::Null, nullptr},
        {true, "text", true, QJsonValue::String, nullptr},
        {true, 5, false, QJsonValue::Double, nullptr},
        {true, 5, true, QJsonValue::Null, "Key \"k\" requires a value of type String"},
        {false, absent, true, QJsonValue::Null, "Key \"k\" must be specified"},
        {false, QJsonValue(), false, QJsonValue::Null, "Key \"k\" requires a value"},
        {false, "text", true, QJsonValue::String, nullptr},
        {false, true, false, QJsonValue::Bool, nullptr},
        {false, QJsonArray(), true, QJsonValue::Null, "Key \"k\" requires a value of type String"},
    };
    for (const Case& c : cases) {
        ProbeParser parser;
        parser.optional = c.optional;
        parser.strict = c.strict;
        ProbeRecord record;
        QStringList errors;
        parser.parse(withKey(c.value), record, errors);
        EXPECT_EQ(record.value.type(), c.result) << c.optional << c.strict << int(c.value.type());
        EXPECT_EQ(errors, c.message ? QStringList{c.message} : QStringList());
    }
}

TEST(IoMJsonParserBaseTest, EmptyObjectLeavesTheRecordAndNullAndEmptyPrefixesAgree)
{
    ProbeParser parser;
    parser.errorPrefix = QStringLiteral("f.json: ");
    ProbeRecord record;
    QStringList errors;
    parser.parse(QJsonObject(), record, errors);
    EXPECT_EQ(errors, QStringList{"f.json: JSON document is empty"});
    EXPECT_EQ(record.value, QJsonValue("untouched"));

    QStringList bare, empty;
    ProbeParser nullPrefix;
    nullPrefix.parse(withKey(7), record, bare);
    ProbeParser emptyPrefix;
    emptyPrefix.errorPrefix = QLatin1String("");
    emptyPrefix.parse(withKey(7), record, empty);
    EXPECT_EQ(bare, QStringList{"Key \"k\" requires a value of type String"});
    EXPECT_EQ(bare, empty);
}

TEST(IoMJsonParserBaseTest, JsonTypeNames)
{
    EXPECT_EQ(ProbeParser::jsonTypeName(QJsonValue::Null), "Null");
    EXPECT_EQ(ProbeParser::jsonTypeName(QJsonValue::Bool), "Bool");
    EXPECT_EQ(ProbeParser::jsonTypeName(QJsonValue::Double), "Number");
    EXPECT_EQ(ProbeParser::jsonTypeName(QJsonValue::String), "String");
    EXPECT_EQ(ProbeParser::jsonTypeName(QJsonValue::Array), "Array");
    EXPECT_EQ(ProbeParser::jsonTypeName(QJsonValue::Object), "Object");
    EXPECT_TRUE(ProbeParser::jsonTypeName(QJsonValue::Undefined).isEmpty());
}

TEST(IoMJsonParserBaseTest, IntegerChecksKeepTheirRanges)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double value;
        bool unsigned16;
        bool signed32;
    };
    const Case cases[] = {
        {0, true, true},
        {65535, true, true},
        {-1, false, true},
        {65536, false, true},
        {1.5, false, false},
        {nan, false, false},
        {inf, false, false},
        {2147483647.0, false, true},
        {2147483648.0, false, false},
        {-2147483648.0, false, true},
        {-2147483649.0, false, false},
    };
    ProbeParser parser;
    for (const Case& c : cases) {
        QStringList errors;
        EXPECT_EQ(parser.checkUnsignedBits(QLatin1String("n"), errors, c.value), c.unsigned16)
            << c.value;
        EXPECT_EQ(parser.checkSignedBits(QLatin1String("n"), errors, c.value), c.signed32)
            << c.value;
        QStringList expected;
        if (!c.unsigned16)
            expected << "Key \"n\" must be a 16-bit unsigned integer";
        if (!c.signed32)
            expected << "Key \"n\" must be a 32-bit integer";
        EXPECT_EQ(errors, expected) << c.value;
    }
}

// A key is taken as written, also when it holds a placeholder of the message.
TEST(IoMJsonParserBaseTest, RangeMessagesKeepAPercentKeyAsWritten)
{
    ProbeParser parser;
    QStringList errors;
    EXPECT_FALSE(parser.checkUnsignedBits(QLatin1String("a%2b%1"), errors, -1));
    EXPECT_FALSE(parser.checkSignedBits(QLatin1String("c%2"), errors, 1.5));
    EXPECT_EQ(errors, QStringList({"Key \"a%2b%1\" must be a 16-bit unsigned integer",
                                   "Key \"c%2\" must be a 32-bit integer"}));
}

TEST(IoMJsonParserBaseTest, SoftwareVersionsAndUuids)
{
    ProbeParser parser;
    parser.errorPrefix = QStringLiteral("p: ");
    const char* refused = "p: Key \"v\" is not a valid software version, e.g. 1.0, 0.1, 2, 2.1.4";
    struct Case
    {
        const char* text;
        SoftwareVersion version;
    };
    const Case cases[] = {
        {"0.0", SoftwareVersion()},
        {"0.0 RC1", SoftwareVersion()},
        {"2", SoftwareVersion()},
        {"abc", SoftwareVersion()},
        {"0.1", SoftwareVersion(0, 1, 0)},
        {"2.1.4", SoftwareVersion(2, 1, 4)},
        {"2.7 RC1", SoftwareVersion(2, 7, 0, 0x41)},
        {"2.2.1.BETA3", SoftwareVersion(2, 2, 1, 0x83)},
    };
    for (const Case& c : cases) {
        QStringList errors;
        EXPECT_EQ(parser.checkSoftwareVersion(c.text, QLatin1String("v"), errors), c.version)
            << c.text;
        EXPECT_EQ(errors, c.version.isNull() ? QStringList{refused} : QStringList()) << c.text;
    }

    QStringList errors;
    EXPECT_EQ(
        parser.checkUuid("6f1c2b8e-1d2a-4b7c-9e3f-0a1b2c3d4e5f", QLatin1String("uuid"), errors),
        QUuid("{6f1c2b8e-1d2a-4b7c-9e3f-0a1b2c3d4e5f}"));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(parser.checkUuid("6f1c2b8e", QLatin1String("uuid"), errors).isNull());
    EXPECT_EQ(errors, QStringList{"p: Key \"uuid\" must be a uuid in the format "
                                  "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx where each x is a "
                                  "hexadecimal digit"});
}

TEST(IoMJsonParserBaseTest, GateCountsPreReleasesAsOlder)
{
    struct Case
    {
        SoftwareVersion version;
        bool atLeast21;
    };
    const Case cases[] = {
        {SoftwareVersion(2, 1, 0), true},        {SoftwareVersion(2, 1, 0, 0x41), false},
        {SoftwareVersion(2, 1, 0, 0x81), false}, {SoftwareVersion(2, 1, 0, 0xC1), false},
        {SoftwareVersion(2, 1, 1, 0x41), true},  {SoftwareVersion(2, 0, 9), false},
        {SoftwareVersion(2, 2, 0, 0x41), true},  {SoftwareVersion(3, 0, 0, 0x41), true},
        {SoftwareVersion(1, 9, 9), false},       {SoftwareVersion(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isAtLeast(c.version, 2, 1), c.atLeast21)
            << SoftwareVersion::toStdString(c.version);
}
