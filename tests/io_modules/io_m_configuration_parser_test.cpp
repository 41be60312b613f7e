#include "io_modules/io_m_configuration_parser.h"

#include <QJsonDocument>

#include "qt_text_printers.h"

#include <gtest/gtest.h>

namespace {

struct ConfigurationResult
{
    IoMConfiguration configuration;
    QStringList errors;
};

ConfigurationResult parseConfiguration(const QJsonObject& json, SoftwareVersion api)
{
    ConfigurationResult result;
    IoMConfigurationParser parser(api);
    parser.errorPrefix = QStringLiteral("config.json: ");
    parser.parse(json, result.configuration, result.errors);
    return result;
}

ConfigurationResult parseConfiguration(const char* json,
                                       SoftwareVersion api = SoftwareVersion(2, 7, 0))
{
    return parseConfiguration(QJsonDocument::fromJson(json).object(), api);
}

QJsonObject statusVariable(const QString& key)
{
    return QJsonObject{{"key", key}};
}

QJsonObject statusVariables(int count)
{
    QJsonArray variables;
    for (int i = 0; i < count; ++i)
        variables.append(statusVariable(QStringLiteral("k%1").arg(i)));
    return QJsonObject{{"instanceStatusVariables", variables}};
}

} // namespace

TEST(IoMConfigurationParserTest, KeysFollowTheApiVersion)
{
    const char* json = R"({"shortName":"s","icon":"i.svg",
        "properties":[{"name":"p","type":"serial"}],
        "instanceProperties":[{"name":"ip","type":"serial"}],
        "moduleProperties":[{"name":"mp","type":"serial"}],
        "instanceStatusVariables":[{"key":"a"}]})";
    struct Case
    {
        SoftwareVersion api;
        const char* instance;
        bool icon;
        bool module;
        bool status;
    };
    const Case cases[] = {
        {SoftwareVersion(1, 0, 0), "p", false, false, false},
        {SoftwareVersion(2, 0, 0, 0x41), "p", false, false, false},
        {SoftwareVersion(2, 1, 0), "ip", true, true, false},
        {SoftwareVersion(2, 2, 0, 0x41), "ip", true, true, false},
        {SoftwareVersion(2, 2, 0), "ip", true, true, true},
    };
    for (const Case& c : cases) {
        const ConfigurationResult r = parseConfiguration(json, c.api);
        const IoMConfiguration& conf = r.configuration;
        EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join('\n').toStdString();
        EXPECT_EQ(conf.shortName(), "s");
        ASSERT_EQ(conf.instanceProperties().size(), 1u);
        EXPECT_EQ(conf.instanceProperties()[0].name, c.instance);
        EXPECT_EQ(conf.icon().isEmpty(), !c.icon);
        EXPECT_EQ(conf.moduleProperties().size(), c.module ? 1u : 0u);
        EXPECT_EQ(conf.instanceStatusVariables().size(), c.status ? 1u : 0u);
        EXPECT_EQ(conf.templates().size(), 3u);
        for (std::uint32_t table : {16u, 17u, 18u})
            EXPECT_EQ(conf.templates().count(table), 1u);
    }
}

TEST(IoMConfigurationParserTest, TemplateNamesAreUniquePerList)
{
    const ConfigurationResult r = parseConfiguration(R"({
        "triggers":[{"name":"Press"},{"name":"Press"},{"name":"Hold","aka":["Press","Long"]},"x"],
        "conditions":[{"name":"Press"}],
        "actions":[{"name":"Send","aka":["Send"]}]})");
    EXPECT_EQ(r.errors,
              QStringList({
                  "config.json: Trigger 2: The name Press is used by other Trigger templates",
                  "config.json: Trigger 3: The name Press is used by other Trigger templates",
                  "config.json: Trigger 4: This must be an object",
                  "config.json: Action 1: aka 1: This cannot be the same as the name",
              }));
    const auto& templates = r.configuration.templates();
    ASSERT_EQ(templates.at(16).size(), 3u);
    EXPECT_EQ(templates.at(16)[2].aka, QStringList({"Press", "Long"}));
    EXPECT_EQ(templates.at(16)[0].kind, IoMTriggerConditionActionTemplate::Trigger);
    EXPECT_EQ(templates.at(17)[0].kind, IoMTriggerConditionActionTemplate::Condition);
    EXPECT_EQ(templates.at(18)[0].kind, IoMTriggerConditionActionTemplate::Action);
}

TEST(IoMConfigurationParserTest, PrefixesNestFromFileToEditor)
{
    const ConfigurationResult r = parseConfiguration(R"({"triggers":[{"name":"t","properties":[
        {"name":"a","type":"serial"},{"name":"b","type":"int","editor":{"min":1}}]}],
        "conditions":[{"name":"c","properties":[{"name":"v","type":"serial"}]}]})");
    EXPECT_EQ(r.errors, QStringList{"config.json: Trigger 1: Property 2: Editor: Key \"type\" must "
                                    "be specified"});
    EXPECT_FALSE(r.configuration.templates().at(16)[0].properties[0].variablesEnabled);
    EXPECT_TRUE(r.configuration.templates().at(17)[0].properties[0].variablesEnabled);
}

TEST(IoMConfigurationParserTest, AnyInstanceFlag)
{
    EXPECT_TRUE(parseConfiguration(R"({"triggersCanMatchAnyInstance":true})")
                    .configuration.triggersCanMatchAnyInstance());
    const ConfigurationResult text = parseConfiguration(R"({"triggersCanMatchAnyInstance":"yes"})");
    EXPECT_FALSE(text.configuration.triggersCanMatchAnyInstance());
    EXPECT_EQ(text.errors, QStringList{"config.json: Key \"triggersCanMatchAnyInstance\" requires "
                                       "a value of type Bool"});
}

TEST(IoMConfigurationParserTest, StatusVariableCount)
{
    const ConfigurationResult fifty =
        parseConfiguration(statusVariables(50), SoftwareVersion(2, 2, 0));
    EXPECT_TRUE(fifty.errors.isEmpty());
    EXPECT_EQ(fifty.configuration.instanceStatusVariables().size(), 50u);
    const ConfigurationResult more =
        parseConfiguration(statusVariables(51), SoftwareVersion(2, 2, 0));
    EXPECT_EQ(more.errors, QStringList{"config.json: instanceStatusVariables has 51 entries. The "
                                       "maximum is 50"});
    EXPECT_TRUE(more.configuration.instanceStatusVariables().empty());
}

TEST(IoMConfigurationParserTest, StatusVariableKeysLabelsAndTypes)
{
    const QString prefix = "config.json: Instance Status Variable 1: ";
    const QString charset = "Key can only contain characters in the set [a-zA-Z0-9]";
    struct Case
    {
        QJsonValue variable;
        QStringList errors;
        const char* label;
    };
    const Case cases[] = {
        {QJsonObject{{"key", QString(21, 'a')}},
         {prefix + "Key length is 21. Maximum key length is 20"},
         "aaaaaaaaaaaaaaaaaaaaa"},
        {QJsonObject{{"key", "a-b"}}, {prefix + charset}, "a-b"},
        {QJsonObject{{"key", ""}}, {prefix + charset}, ""},
        {QJsonObject{{"key", QString(20, 'a') + "-"}},
         {prefix + "Key length is 21. Maximum key length is 20", prefix + charset},
         "aaaaaaaaaaaaaaaaaaaa-"},
        {QJsonObject{{"key", "k"}, {"type", "int"}},
         {prefix + "Type unsupported. Supported types are: string"},
         "k"},
        {QJsonObject{{"key", "k"}, {"label", 4}},
         {prefix + "Key \"label\" requires a value of type String"},
         "k"},
        {QJsonObject{{"key", "k"}, {"label", QString(121, 'l')}},
         {prefix + "Label length is 121. Maximum label length is 120"},
         "lllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllll"
         "llllllllllllllllllllllllllllllllllll"},
        {QJsonObject{{"key", "k"}, {"label", "Level"}, {"type", "string"}}, {}, "Level"},
        {"text", {prefix + "This must be an object"}, nullptr},
    };
    for (const Case& c : cases) {
        const ConfigurationResult r =
            parseConfiguration(QJsonObject{{"instanceStatusVariables", QJsonArray{c.variable}}},
                               SoftwareVersion(2, 2, 0));
        EXPECT_EQ(r.errors, c.errors);
        const auto& variables = r.configuration.instanceStatusVariables();
        ASSERT_EQ(variables.size(), c.label ? 1u : 0u);
        if (c.label) {
            EXPECT_EQ(variables[0].label(), QString(c.label));
            EXPECT_EQ(variables[0].type(), 0);
        }
    }
    const ConfigurationResult twice =
        parseConfiguration(QJsonObject{{"instanceStatusVariables",
                                        QJsonArray{statusVariable("a"), statusVariable("b"),
                                                   QJsonObject{{"key", "a"}, {"label", "b"}}}}},
                           SoftwareVersion(2, 2, 0));
    EXPECT_EQ(twice.errors,
              QStringList({"config.json: Instance Status Variable 3: The key a is used by other "
                           "status variables",
                           "config.json: Instance Status Variable 3: The label b is used by other "
                           "status variables"}));
    EXPECT_EQ(twice.configuration.instanceStatusVariables().size(), 3u);
}
