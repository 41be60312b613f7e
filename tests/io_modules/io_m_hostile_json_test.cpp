// Hostile package files: deep nesting, huge arrays and strings, duplicate keys and elements of
// every wrong type are refused with messages or stored, never crash and never cost quadratic
// work (a quadratic walk over these sizes would not finish within the test's time limit).
#include "io_modules/io_m_configuration_parser.h"
#include "io_modules/io_m_package_parser.h"

#include <QJsonDocument>

#include "qt_text_printers.h"

#include <gtest/gtest.h>

#include <charconv>

namespace {

QStringList parseAsConfiguration(const QByteArray& text, IoMConfiguration& configuration)
{
    QStringList errors;
    IoMConfigurationParser parser(SoftwareVersion(2, 7, 0));
    parser.parse(QJsonDocument::fromJson(text).object(), configuration, errors);
    return errors;
}

// count elements: element, then (with a suffix) the element's number and the suffix.
QByteArray repeated(const QByteArray& element, int count, const QByteArray& suffix = {})
{
    QByteArray out = "[";
    out.reserve(count * (element.size() + suffix.size() + 12) + 2);
    char number[12];
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            out += ',';
        out += element;
        if (!suffix.isEmpty()) {
            out.append(number, int(std::to_chars(number, number + sizeof number, i).ptr - number));
            out += suffix;
        }
    }
    return out + ']';
}

} // namespace

TEST(IoMHostileJsonTest, DeepNestingIsRefusedByTheJsonReader)
{
    const QByteArray deep =
        "{\"triggers\":" + QByteArray(10000, '[') + QByteArray(10000, ']') + "}";
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(deep, &error);
    EXPECT_NE(error.error, QJsonParseError::NoError);
    EXPECT_TRUE(document.isNull());
}

TEST(IoMHostileJsonTest, MillionElementListsStayLinear)
{
    IoMConfiguration configuration;
    const QByteArray many = "{\"instanceStatusVariables\":" + repeated("{}", 1000000) + "}";
    EXPECT_EQ(parseAsConfiguration(many, configuration),
              QStringList{"instanceStatusVariables has 1000000 entries. The maximum is 50"});

    const QByteArray aliases =
        "{\"triggers\":[{\"name\":\"t\",\"aka\":" + repeated("\"a", 1000000, "\"") + "}]}";
    EXPECT_TRUE(parseAsConfiguration(aliases, configuration).isEmpty());
    ASSERT_EQ(configuration.templates().at(16).size(), 1u);
    EXPECT_EQ(configuration.templates().at(16)[0].aka.size(), 1000000);

    const QByteArray items = "{\"instanceProperties\":[{\"name\":\"p\",\"type\":\"string\","
                             "\"editor\":{\"type\":\"dropdown\",\"items\":" +
                             repeated("{\"value\":\"v\",\"text\":\"t", 200000, "\"}") + "}}]}";
    const QStringList itemErrors = parseAsConfiguration(items, configuration);
    EXPECT_TRUE(itemErrors.isEmpty()) << itemErrors.mid(0, 3).join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(configuration.instanceProperties().size(), 1u);
    const auto* params = configuration.instanceProperties()[0].editor.paramsOf<IoMDropdownParams>();
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->items.size(), 200000u);

    const QByteArray sources = "{\"sources\":" + repeated("\"s", 1000000, "\"") + "}";
    IoMPackage package;
    QStringList errors;
    IoMPackageParser().parse(QJsonDocument::fromJson(sources).object(), package, errors);
    EXPECT_EQ(package.sources.size(), 1000000u);
    EXPECT_EQ(errors.size(), 8); // the eight required keys only
}

TEST(IoMHostileJsonTest, LongStringsDuplicateKeysAndWrongElements)
{
    IoMConfiguration configuration;
    const QString big(1 << 20, QLatin1Char('k'));
    const QJsonObject json{
        {"shortName", big},
        {"instanceStatusVariables", QJsonArray{QJsonObject{{"key", big}, {"label", big}}}}};
    const QStringList errors =
        parseAsConfiguration(QJsonDocument(json).toJson(QJsonDocument::Compact), configuration);
    EXPECT_EQ(errors, QStringList({"Instance Status Variable 1: Key length is 1048576. Maximum "
                                   "key length is 20",
                                   "Instance Status Variable 1: Label length is 1048576. Maximum "
                                   "label length is 120"}));
    EXPECT_EQ(configuration.shortName().size(), 1 << 20);

    // The JSON reader keeps the last of duplicate keys.
    EXPECT_TRUE(
        parseAsConfiguration(R"({"shortName":1,"shortName":"b"})", configuration).isEmpty());
    EXPECT_EQ(configuration.shortName(), "b");

    const QStringList wrong = parseAsConfiguration(
        R"({"triggers":[null,true,1,"x",[]],"instanceProperties":[null,[],{}]})", configuration);
    EXPECT_EQ(wrong.size(), 8);
    EXPECT_EQ(
        wrong.first(),
        "Instance Property 1: This must be an object with a name, a type, and an editor object");
    EXPECT_TRUE(wrong.contains("Instance Property 3: JSON document is empty"));
    EXPECT_EQ(wrong.last(), "Trigger 5: This must be an object");
}
