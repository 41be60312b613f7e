#include "io_modules/io_m_property_editor_template_parser.h"

#include "model/io_m_property_template.h"

#include <QJsonDocument>

#include "qt_text_printers.h"

#include <gtest/gtest.h>

namespace {

struct EditorResult
{
    IoMPropertyEditorTemplate editor;
    QStringList errors;
};

// Parses one editor object of a property of the given value type, as the property parser does.
EditorResult parseEditor(const char* json, std::uint8_t propertyType = IoMPropertyTemplate::Int,
                         SoftwareVersion api = SoftwareVersion(2, 7, 0))
{
    EditorResult result;
    IoMPropertyEditorTemplateParser parser(api);
    parser.errorPrefix = QStringLiteral("Editor: ");
    parser.propertyType = propertyType;
    parser.parse(QJsonDocument::fromJson(json).object(), result.editor, result.errors);
    return result;
}

template <class T> const T& paramsOf(const EditorResult& result)
{
    const T* params = result.editor.paramsOf<T>();
    static const T none;
    EXPECT_NE(params, nullptr);
    return params ? *params : none;
}

} // namespace

TEST(IoMEditorParamsTest, SpinboxDefaultsAndIntegerRanges)
{
    const EditorResult plain = parseEditor(R"({"type":"spinbox"})");
    EXPECT_TRUE(plain.errors.isEmpty());
    const auto& defaults = paramsOf<IoMSpinboxParams>(plain);
    EXPECT_EQ(defaults, IoMSpinboxParams());
    EXPECT_EQ(defaults.max, 255);
    EXPECT_EQ(defaults.base, 10);
    EXPECT_TRUE(defaults.suffix.isNull());
    EXPECT_TRUE(defaults.specialValueText.isNull());

    const EditorResult ranged =
        parseEditor(R"({"type":"spinbox","min":1.5,"max":2147483648,"step":-2147483648})");
    EXPECT_EQ(ranged.errors, QStringList({"Editor: Key \"min\" must be a 32-bit integer",
                                          "Editor: Key \"max\" must be a 32-bit integer"}));
    const auto& params = paramsOf<IoMSpinboxParams>(ranged);
    EXPECT_EQ(params.min, 0);
    EXPECT_EQ(params.max, 255);
    EXPECT_EQ(params.step, -2147483647 - 1);
}

TEST(IoMEditorParamsTest, SpinboxKeysBehindApiGates)
{
    struct Case
    {
        SoftwareVersion api;
        bool special;
        bool base;
    };
    const Case cases[] = {
        {SoftwareVersion(2, 0, 0), false, false}, {SoftwareVersion(2, 1, 0, 0x41), false, false},
        {SoftwareVersion(2, 1, 0), true, false},  {SoftwareVersion(2, 2, 1), true, false},
        {SoftwareVersion(2, 3, 0), true, false},  {SoftwareVersion(2, 4, 0, 0x81), true, false},
        {SoftwareVersion(2, 4, 0), true, true},   {SoftwareVersion(2, 7, 0), true, true},
    };
    for (const Case& c : cases) {
        const EditorResult r =
            parseEditor(R"({"type":"spinbox","specialValueText":"off","base":16})", 0, c.api);
        EXPECT_TRUE(r.errors.isEmpty());
        const auto& params = paramsOf<IoMSpinboxParams>(r);
        EXPECT_EQ(params.specialValueText, c.special ? "off" : QString());
        EXPECT_EQ(params.base, c.base ? 16 : 10) << SoftwareVersion::toStdString(c.api);
    }
    EXPECT_EQ(paramsOf<IoMSpinboxParams>(parseEditor(R"({"type":"spinbox","base":300})")).base, 44);
    // Gated keys are not read at all, so a wrong type costs nothing either.
    EXPECT_TRUE(parseEditor(R"({"type":"spinbox","base":"x"})", 0, SoftwareVersion(2, 3, 0))
                    .errors.isEmpty());
}

TEST(IoMEditorParamsTest, DoubleSpinboxKeepsFractions)
{
    const EditorResult r =
        parseEditor(R"({"type":"doubleSpinbox","min":-0.5,"step":0.25,"decimals":2.5})");
    EXPECT_EQ(r.errors, QStringList{"Editor: Key \"decimals\" must be a 32-bit integer"});
    const auto& params = paramsOf<IoMDoubleSpinboxParams>(r);
    EXPECT_EQ(params.min, -0.5);
    EXPECT_EQ(params.max, 1.0);
    EXPECT_EQ(params.step, 0.25);
    EXPECT_EQ(params.decimals, 2);
}

TEST(IoMEditorParamsTest, DropdownItemsAndDefault)
{
    const EditorResult twice = parseEditor(
        R"({"type":"dropdown","items":[{"text":"A","value":1},{"text":"A","value":2}]})");
    EXPECT_EQ(twice.errors, QStringList{"Editor: Item 2: This item name is already used"});
    EXPECT_EQ(paramsOf<IoMDropdownParams>(twice).items.size(), 2u);

    const EditorResult untitled =
        parseEditor(R"({"type":"dropdown","items":[{"value":1},{"value":2}]})");
    EXPECT_EQ(untitled.errors, QStringList({"Editor: Item 1: Key \"text\" must be specified",
                                            "Editor: Item 2: Key \"text\" must be specified",
                                            "Editor: Item 2: This item name is already used"}));
    EXPECT_TRUE(paramsOf<IoMDropdownParams>(untitled).items.empty());

    const char* three = R"({"type":"dropdown","default":%1,"items":[{"text":"a","value":1},
                           {"text":"b","value":2},{"text":"c","value":3}]})";
    struct Case
    {
        const char* value;
        int index;
        bool message;
    };
    for (const Case& c :
         {Case{"3", 2, false}, Case{"1", 0, false}, Case{"0", -1, true}, Case{"4", -1, true}}) {
        const EditorResult r = parseEditor(QString(three).arg(c.value).toUtf8().constData());
        EXPECT_EQ(paramsOf<IoMDropdownParams>(r).defaultIndex, c.index) << c.value;
        EXPECT_EQ(r.errors, c.message ? QStringList{"Editor: The default must be no less than 1 "
                                                    "and no greater than the number of items"}
                                      : QStringList());
    }
    EXPECT_EQ(parseEditor(R"({"type":"dropdown","default":1})").errors,
              QStringList({"Editor: Key \"items\" must be specified",
                           "Editor: The default must be no less than 1 and no greater than the "
                           "number of items"}));
}

TEST(IoMEditorParamsTest, DropdownItemValuesFollowThePropertyType)
{
    struct Case
    {
        const char* items;
        std::uint8_t type;
        QStringList errors;
        int listed;
    };
    const Case cases[] = {
        {R"([{"text":"a"}])",
         IoMPropertyTemplate::String,
         {"Editor: Item 1: Value is of type ; String expected"},
         0},
        {R"([{"text":"a"}])",
         IoMPropertyTemplate::Int,
         {"Editor: Item 1: Key \"value\" must be specified",
          "Editor: Item 1: Value is of type Null; Number expected"},
         0},
        {R"([{"text":"a","value":2.5}])",
         IoMPropertyTemplate::Int,
         {"Editor: Item 1: Key \"value\" must be a 32-bit integer"},
         1},
        {R"([{"text":"a","value":"10.0.0.256"},{"text":"b","value":"010.000.001.001"}])",
         IoMPropertyTemplate::IpAddress,
         {"Editor: Item 1: Key \"value\" is not a valid IP address"},
         2},
        {R"(["a",{"text":"b","value":true}])",
         IoMPropertyTemplate::Bool,
         {"Editor: Item 1: This must be an object with a \"text\" key, and a value matching the "
          "type specified by the property"},
         1},
        {R"([{"text":"a","value":1}])",
         IoMPropertyTemplate::Serial,
         {"Editor: Item 1: Key \"value\" requires a value of type ",
          "Editor: Item 1: Cannot check value is of the correct type as no type has been defined "
          "for this property"},
         0},
    };
    for (const Case& c : cases) {
        const QByteArray json = QByteArray(R"({"type":"dropdown","items":)") + c.items + "}";
        const EditorResult r = parseEditor(json.constData(), c.type);
        EXPECT_EQ(r.errors, c.errors) << c.items;
        EXPECT_EQ(int(paramsOf<IoMDropdownParams>(r).items.size()), c.listed) << c.items;
    }
    const EditorResult ip = parseEditor(
        R"({"type":"dropdown","items":[{"text":"a","value":"10.0.0.256"},{"text":"b","value":"010.000.001.001"}]})",
        IoMPropertyTemplate::IpAddress);
    const auto& items = paramsOf<IoMDropdownParams>(ip).items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(items[0].value.toString().isNull());
    EXPECT_EQ(items[1].value, QVariant(QStringLiteral("010.000.001.001")));
    const EditorResult fraction = parseEditor(
        R"({"type":"dropdown","items":[{"text":"a","value":2.5},{"text":"b","value":-7}]})");
    EXPECT_FALSE(paramsOf<IoMDropdownParams>(fraction).items[0].value.isValid());
    EXPECT_EQ(paramsOf<IoMDropdownParams>(fraction).items[1].value, QVariant(qint32(-7)));
}

TEST(IoMEditorParamsTest, MultidropdownDefaults)
{
    const char* items =
        R"("items":[{"text":"a","value":1},{"text":"b","value":2},{"text":"c","value":3}])";
    struct Case
    {
        const char* defaults;
        const char* bits; // lowest bit first
        QStringList errors;
    };
    const QString tooMany =
        "Editor: Number of defaults must be no greater than the number of items";
    const QString outside =
        "Editor: Defaults must be no less than 1 and no greater than the number of items";
    const Case cases[] = {
        {"[1, 3]", "101", {}},
        {"[]", "000", {}},
        {nullptr, "", {}},
        {"[1, 2, 3, 4]", "111", {tooMany, outside}},
        {"[1.5, 2]", "000", {"Editor: Key \"default\" must be a 32-bit integer"}},
        {"[0, 2]", "000", {outside}},
    };
    for (const Case& c : cases) {
        QByteArray json = QByteArray(R"({"type":"multidropdown",)") + items;
        if (c.defaults)
            json += QByteArray(R"(,"default":)") + c.defaults;
        json += "}";
        const EditorResult r = parseEditor(json.constData());
        EXPECT_EQ(r.errors, c.errors) << json.constData();
        const bitvector& bits = paramsOf<IoMMultipleDropdownParams>(r).defaults;
        QString text;
        for (std::size_t i = 0; i < bits.size(); ++i)
            text += bits.test(i) ? '1' : '0';
        EXPECT_EQ(text, QString(c.bits)) << json.constData();
    }
    const EditorResult plain = parseEditor(R"({"type":"multidropdown","items":[]})");
    const auto& params = paramsOf<IoMMultipleDropdownParams>(plain);
    EXPECT_TRUE(params.placeholder.isEmpty());
    EXPECT_FALSE(params.placeholder.isNull());
    EXPECT_FALSE(params.allowAny);
    EXPECT_TRUE(paramsOf<IoMMultipleDropdownParams>(
                    parseEditor(R"({"type":"multidropdown","items":[],"allow_any":true})"))
                    .allowAny);
}

TEST(IoMEditorParamsTest, AddressToggleAndLineEdit)
{
    const EditorResult ip = parseEditor(R"({"type":"ipAddress","default":"192.168.1.300"})");
    EXPECT_EQ(ip.errors, QStringList{"Editor: Key \"default\" is not a valid IP address"});
    EXPECT_TRUE(paramsOf<IoMIpAddressParams>(ip).defaultValue.isNull());
    EXPECT_EQ(
        paramsOf<IoMToggleParams>(parseEditor(R"({"type":"toggle","default":true})")).defaultValue,
        true);

    const EditorResult badRegex =
        parseEditor(R"({"type":"lineEdit","validator":"(","default":"x"})");
    ASSERT_EQ(badRegex.errors.size(), 1);
    EXPECT_TRUE(badRegex.errors[0].startsWith(
        "Editor: Value for key \"validator\" is not a valid regex: "));
    EXPECT_GT(badRegex.errors[0].size(), 60);
    EXPECT_TRUE(paramsOf<IoMLineEditParams>(badRegex).validator.isNull());
    EXPECT_EQ(paramsOf<IoMLineEditParams>(badRegex).defaultValue, "x");
    EXPECT_TRUE(
        paramsOf<IoMLineEditParams>(parseEditor(R"({"type":"lineEdit"})")).placeholder.isNull());

    struct Case
    {
        const char* validator;
        const char* text;
        bool kept;
    };
    for (const Case& c :
         {Case{"[0-9]+", "12a", false}, Case{"[0-9]+", "", false}, Case{"[0-9]+", "123", true},
          Case{"[0-9]*", "", true}, Case{"", "free", true}}) {
        const QJsonObject json{
            {"type", "lineEdit"}, {"validator", c.validator}, {"default", c.text}};
        IoMPropertyEditorTemplateParser parser(SoftwareVersion(2, 7, 0));
        IoMPropertyEditorTemplate editor;
        QStringList errors;
        parser.parse(json, editor, errors);
        const auto* params = editor.paramsOf<IoMLineEditParams>();
        ASSERT_NE(params, nullptr);
        EXPECT_EQ(params->defaultValue.isNull(), !c.kept) << c.validator << " " << c.text;
        EXPECT_EQ(errors, c.kept ? QStringList()
                                 : QStringList{"The default value does not pass the validator"});
    }
}

TEST(IoMEditorParamsTest, EditorKindIsExact)
{
    const QString kinds = "type must be one of: dropdown, spinbox, doubleSpinbox, ipAddress, "
                          "toggle, lineEdit, multidropdown";
    const EditorResult upper = parseEditor(R"({"type":"Spinbox","min":"x"})");
    EXPECT_EQ(upper.errors, QStringList{"Editor: " + kinds});
    EXPECT_EQ(upper.editor.kind(), IoMPropertyEditorTemplate::noEditor);
    EXPECT_EQ(parseEditor(R"({"min":1})").errors,
              QStringList{"Editor: Key \"type\" must be specified"});
}
