#include "io_modules/io_m_property_template_parser.h"

#include <QJsonDocument>

#include "qt_text_printers.h"

#include <gtest/gtest.h>

namespace {

IoMPropertyTemplateList parseList(const char* json, std::uint8_t kind = 255,
                                  SoftwareVersion api = SoftwareVersion(2, 7, 0))
{
    return parsePropertyTemplates(QJsonDocument::fromJson(json).array(), api, kind,
                                  QStringLiteral("Property %1: "));
}

const char* const allTypes = "type must be one of: int, string, double, bool, ipAddress, serial, "
                             "digitalIn, digitalOut, analogIn, universeKey";

} // namespace

TEST(IoMPropertyTemplateParserTest, EditorFollowsTheValueType)
{
    struct Case
    {
        const char* json;
        QStringList errors;
        int type;
        int editorKind;
    };
    const Case cases[] = {
        {R"([{"name":"a","type":"int"}])",
         {"Property 1: Key \"editor\" must be specified"},
         0,
         255},
        {R"([{"name":"a","type":"int","editor":{"type":"toggle"}}])", {}, 0, 4},
        {R"([{"name":"a","type":"serial","editor":{"type":"toggle"}}])",
         {"Property 1: Editor must not be specified for a resource type"},
         100,
         255},
        {R"([{"name":"a","type":"serial"}])", {}, 100, 255},
        {R"([{"name":"a","type":"Int","editor":{"type":"toggle"}}])",
         {QString("Property 1: ") + allTypes},
         255,
         255},
        {R"([{"name":"a","type":"int","editor":{}}])",
         {"Property 1: Editor: JSON document is empty"},
         0,
         255},
        {R"([{"name":"a","type":"int","editor":{"type":"spinbox","min":0.5}}])",
         {"Property 1: Editor: Key \"min\" must be a 32-bit integer"},
         0,
         1},
        {R"([{"type":"string","editor":{"type":"lineEdit"}}])",
         {"Property 1: Key \"name\" must be specified"},
         1,
         5},
        {R"([{"name":"a","type":"int","editor":[]}])",
         {"Property 1: Key \"editor\" requires a value of type Object"},
         0,
         255},
    };
    for (const Case& c : cases) {
        const IoMPropertyTemplateList list = parseList(c.json);
        EXPECT_EQ(list.errors, c.errors) << c.json;
        ASSERT_EQ(list.templates.size(), 1u) << c.json;
        EXPECT_EQ(int(list.templates[0].type), c.type) << c.json;
        EXPECT_EQ(int(list.templates[0].editor.kind()), c.editorKind) << c.json;
    }
}

TEST(IoMPropertyTemplateParserTest, UniverseKeyNeedsApi27)
{
    const char* json = R"([{"name":"u","type":"universeKey"}])";
    const QStringList refused{"Property 1: UniverseKey requires API version 2.7 or newer"};
    EXPECT_EQ(parseList(json, 255, SoftwareVersion(2, 6, 0)).errors, refused);
    EXPECT_EQ(parseList(json, 255, SoftwareVersion(2, 7, 0, 0x41)).errors, refused);
    EXPECT_TRUE(parseList(json, 255, SoftwareVersion(2, 7, 0)).errors.isEmpty());
    EXPECT_EQ(parseList(json, 255, SoftwareVersion(2, 6, 0)).templates[0].type,
              IoMPropertyTemplate::UniverseKey);
}

TEST(IoMPropertyTemplateParserTest, AliasesAndNamesShareOneNamespace)
{
    const IoMPropertyTemplateList list = parseList(R"([
        {"name":"a","type":"serial","aka":["b","b","a",5,"c"]},
        {"name":"d","type":"serial","aka":["a"]},
        "text",
        {"name":"c","type":"serial"}])");
    EXPECT_EQ(list.errors,
              QStringList({"Property 1: aka 2: This alias is already used",
                           "Property 1: aka 3: This cannot be the same as the name",
                           "Property 1: aka 4: This must be a string",
                           "Property 2: The name a is already used by another property",
                           "Property 3: This must be an object with a name, a type, and an editor "
                           "object",
                           "Property 4: The name c is already used by another property"}));
    ASSERT_EQ(list.templates.size(), 3u);
    EXPECT_EQ(list.templates[0].aka, QStringList({"b", "c"}));
    EXPECT_EQ(list.templates[1].aka, QStringList({"a"}));
}

TEST(IoMPropertyTemplateParserTest, VariablesEnabledOnlyForConditionsAndActions)
{
    struct Case
    {
        std::uint8_t kind;
        const char* json;
        bool enabled;
        int errors;
    };
    const Case cases[] = {
        {1, R"([{"name":"a","type":"serial"}])", true, 0},
        {2, R"([{"name":"a","type":"serial","variablesEnabled":false}])", false, 0},
        {2, R"([{"name":"a","type":"serial","variablesEnabled":"no"}])", true, 1},
        {0, R"([{"name":"a","type":"serial","variablesEnabled":true}])", false, 0},
        {0, R"([{"name":"a","type":"serial","variablesEnabled":"no"}])", false, 0},
        {255, R"([{"name":"a","type":"serial","variablesEnabled":true}])", false, 0},
    };
    for (const Case& c : cases) {
        const IoMPropertyTemplateList list = parseList(c.json, c.kind);
        EXPECT_EQ(list.templates[0].variablesEnabled, c.enabled) << c.json;
        EXPECT_EQ(list.errors.size(), c.errors) << c.json;
    }
}
