// Property values and captured variables on their way to and from module handlers.
#include "io_m_lua_fixture.h"

#include "io_modules/io_m_lua_api.h"
#include "io_modules/io_m_lua_utils.h"
#include "io_modules/io_m_runtime_property.h"
#include "model/io_m_instance.h"
#include "model/io_m_meta_types.h"
#include "model/io_module.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <climits>

namespace {

using IoMLuaUtils::PropertyMap;
using IoMLuaUtils::Variables;
using ScriptApi::Variant;

Variant capturedInt(std::int32_t value)
{
    Variant v;
    v.setInt(value, 255);
    return v;
}
Variant capturedReal(double value)
{
    Variant v;
    v.setReal(Variant::fixedFromFloat(value));
    return v;
}
Variant capturedText(const char* value)
{
    Variant v;
    v.setString(value);
    return v;
}

QVariant variableRef(std::uint16_t index, std::uint32_t kind)
{
    return QVariant::fromValue(IoMVariable(index, kind));
}

class IoMLuaUtilsTest : public IoMLuaFixture
{
protected:
    IoMLuaUtilsTest() { registerIoMMetaTypes(); }

    // luaL_tolstring of `expression` evaluated with `t` bound to `table`.
    std::string show(const LuaBind::LuaRef& table, const char* expression)
    {
        setGlobal("t", table);
        return eval(expression);
    }
};

TEST_F(IoMLuaUtilsTest, ResolvedTablesConvertVariablesToTheExpectedKind)
{
    struct Case
    {
        Variant captured;
        std::uint32_t kind;
        const char* shown; // math.type or type, then the value; nullptr: a mismatch
    };
    const Case cases[] = {
        {capturedInt(7), 4, "string 7"},       {capturedInt(7), 5, "boolean true"},
        {capturedInt(0), 5, "boolean false"},  {capturedInt(7), 1, "integer 7"},
        {capturedInt(7), 2, "integer 7"},      {capturedReal(1.5), 2, "float 1.5"},
        {capturedReal(1.5), 4, "string 1.5"},  {capturedReal(1.5), 1, nullptr},
        {capturedText("12"), 1, "integer 12"}, {capturedText("abc"), 1, nullptr},
        {capturedText("2.5"), 2, "float 2.5"}, {capturedText("abc"), 4, "string abc"},
        {capturedText("abc"), 5, nullptr},     {capturedInt(7), 3, nullptr},
        {capturedInt(7), 0, nullptr},          {capturedInt(7), 9, nullptr},
    };
    for (const Case& c : cases) {
        lines().clear();
        bool usable = false;
        const LuaBind::LuaRef table = IoMLuaUtils::createResolvedPropertyTable(
            L, {{"Level", variableRef(0, c.kind)}, {"Plain", 3}}, {c.captured},
            QStringLiteral("Action 1"), &usable);
        EXPECT_EQ(show(table, "t.Plain"), "3");
        if (c.shown) {
            EXPECT_TRUE(usable) << c.shown;
            EXPECT_EQ(show(table, "(math.type(t.Level) or type(t.Level)) .. ' ' .. "
                                  "tostring(t.Level)"),
                      c.shown);
            EXPECT_TRUE(lines().empty()) << c.shown;
        } else {
            EXPECT_FALSE(usable) << c.kind;
            EXPECT_EQ(show(table, "t.Level"), "nil");
            EXPECT_EQ(lines(), std::vector<std::string>{
                                   "Action 1: Type mismatch in variable assigned to Level."});
        }
    }
}

TEST_F(IoMLuaUtilsTest, AnIpAddressVariableReadsDottedAndAMissingIndexIsOutOfRange)
{
    Variant address;
    address.setIpAddress(0x0A000001);
    bool usable = false;
    const LuaBind::LuaRef table =
        IoMLuaUtils::createResolvedPropertyTable(L,
                                                 {{"Host", variableRef(0, 3)},
                                                  {"Name", variableRef(0, 4)},
                                                  {"Gone", variableRef(0xFFFF, 4)}},
                                                 {address}, QStringLiteral("Condition"), &usable);
    EXPECT_FALSE(usable);
    EXPECT_EQ(show(table, "t.Host .. '|' .. t.Name .. '|' .. tostring(t.Gone)"),
              "10.0.0.1|10.0.0.1|nil");
    EXPECT_EQ(lines(),
              std::vector<std::string>{"Condition: Variable assigned to Gone out of range."});
}

TEST_F(IoMLuaUtilsTest, DescriptionTablesShowVariablesAndKeepTheirInformation)
{
    const LuaBind::LuaRef table =
        IoMLuaUtils::createDescriptionPropertyTable(L, {{"Level", variableRef(2, 1)},
                                                        {"None", variableRef(0xFFFF, 1)},
                                                        {"Name", QString("Door")},
                                                        {"Count", 4},
                                                        {"Flag", true}});
    EXPECT_EQ(show(table, "t.Level .. '|' .. t.None .. '|' .. t.Name .. '|' .. t.Count"),
              "<variable 3>|<variable 65536>|Door|4");
    EXPECT_EQ(show(table, "tostring(getmetatable(t).Level) .. '|' .. "
                          "tostring(getmetatable(t).Name) .. '|' .. "
                          "tostring(getmetatable(t).Count)"),
              "<variable 3>|Door|4");
    EXPECT_EQ(show(table, "tostring(getmetatable(t).Level.is_variable) .. "
                          "getmetatable(t).Level.value_or_variable"),
              "true3");
    EXPECT_NE(failureOf("tostring(getmetatable(t).Flag)").find("'__tostring' must return a string"),
              std::string::npos);
    // Through a read-only view the table is the __index of the view's metatable.
    const LuaBind::LuaRef view =
        IoMLuaUtils::createReadOnlyTable(L, table, QStringLiteral("Trigger properties"));
    EXPECT_EQ(show(view, "tostring(getmetatable(getmetatable(t).__index).Level)"), "<variable 3>");
}

TEST_F(IoMLuaUtilsTest, ReadOnlyViewsReadThroughAndRefuseWrites)
{
    const LuaBind::LuaRef numbers = run("numbers = {10, 20, 30}", "numbers");
    const LuaBind::LuaRef view =
        IoMLuaUtils::createReadOnlyTable(L, numbers, QStringLiteral("Trigger properties"));
    EXPECT_EQ(show(view, "#t"), "3");
    EXPECT_EQ(show(view, "t[2]"), "20");
    EXPECT_EQ(show(view, "(function() local s = 0 for _, v in ipairs(t) do s = s + v end "
                         "return s end)()"),
              "60");
    EXPECT_EQ(show(view, "(function() local n = 0 for _ in pairs(t) do n = n + 1 end "
                         "return n end)()"),
              "0");
    EXPECT_EQ(failureOf("t.x = 1"), "test:1: Attempt to modify read only table \"Trigger "
                                    "properties\"");
    run("rawset(t, 'x', 5) numbers[4] = 40");
    EXPECT_EQ(show(view, "rawget(t, 'x') .. ' ' .. #t .. ' ' .. tostring(numbers.x)"), "5 4 nil");
}

TEST_F(IoMLuaUtilsTest, VariablesTablesGoToLuaAndComeBack)
{
    const LuaBind::LuaRef table = IoMLuaUtils::createVariablesTable(
        L, {capturedInt(5), capturedText("a"), capturedReal(0.5)}, 1);
    EXPECT_EQ(show(table, "#t .. ' ' .. t[1].integer .. ' ' .. t[2].string"), "2 5 a");
    EXPECT_TRUE(IoMLuaUtils::readVariablesTable(L, table, QStringLiteral("x")).size() == 2u);
    EXPECT_EQ(show(IoMLuaUtils::createVariablesTable(L, {capturedInt(1)}, 3), "#t"), "0");

    struct Case
    {
        const char* table;
        std::vector<Variant> read;
        std::vector<std::string> logged;
    };
    const std::string invalidKey = "Broadcast: Invalid key detected and ignored. A variables "
                                   "array expects integer keys 1, 2, 3 etc.";
    const Case cases[] = {
        {"{5, 'a', true}",
         {capturedInt(5), capturedText("a"),
          [] {
              Variant one;
              one.setInt(1, -1);
              return one;
          }()},
         {}},
        {"{5, nil, 7}", {capturedInt(5)}, {invalidKey}},
        {"{[2] = 5}", {}, {invalidKey}},
        {"{[1.0] = 3}", {capturedInt(3)}, {}},
        {"{Variant('v')}", {capturedText("v")}, {}},
        {"{{}}",
         {},
         {"Broadcast: Value at index 1 is not valid. Values for an array of captured "
          "variables must be of type Variant, number, string or boolean."}},
        {"42", {}, {}},
    };
    for (const Case& c : cases) {
        lines().clear();
        const std::string code = std::string("v = ") + c.table;
        const LuaBind::LuaRef value = run(code.c_str(), "v");
        const Variables read =
            IoMLuaUtils::readVariablesTable(L, value, QStringLiteral("Broadcast"));
        ASSERT_EQ(read.size(), c.read.size()) << c.table;
        for (std::size_t i = 0; i < read.size(); ++i)
            EXPECT_TRUE(read[i] == c.read[i]) << c.table << " " << i;
        EXPECT_EQ(lines(), c.logged) << c.table;
        EXPECT_EQ(lua_gettop(L), 0);
    }

    EXPECT_TRUE(IoMLuaUtils::hasPrefix({capturedInt(1), capturedText("b")}, {capturedInt(1)}));
    EXPECT_TRUE(IoMLuaUtils::hasPrefix({capturedInt(1)}, {}));
    EXPECT_FALSE(IoMLuaUtils::hasPrefix({capturedInt(1)}, {capturedInt(1), capturedInt(2)}));
    EXPECT_FALSE(IoMLuaUtils::hasPrefix({capturedInt(1), capturedText("b")}, {capturedInt(2)}));
}

TEST_F(IoMLuaUtilsTest, ScriptTablesBecomePropertyMaps)
{
    const QString prefix = QStringLiteral("IO module HTTP request: ");
    const LuaBind::LuaRef options = run(R"(
        options = {port = "80", timeout = 2.5, name = "x", secure = true, call = print,
                   headers = {accept = "text/plain", deep = {n = 1}}, [1] = "first"})",
                                        "options");
    const PropertyMap map = IoMLuaUtils::createPropertyMap(options, 28, prefix, true);
    ASSERT_EQ(map.size(), 4u);
    EXPECT_EQ(map.at("port"), QVariant(80.0));
    EXPECT_EQ(map.at("timeout"), QVariant(2.5));
    EXPECT_EQ(map.at("name"), QVariant(QString("x")));
    const PropertyMap headers = map.at("headers").value<PropertyMap>();
    EXPECT_EQ(headers.at("accept"), QVariant(QString("text/plain")));
    EXPECT_EQ(headers.at("deep").value<PropertyMap>().at("n"), QVariant(1.0));
    std::vector<std::string> expected = {
        "IO module HTTP request: Only string keys are allowed in a property table.",
        "IO module HTTP request: Unsupported value set for key secure in property table. "
        "Boolean values are not permitted in this case."};
    std::sort(lines().begin(), lines().end());
    EXPECT_EQ(lines(), expected);

    lines().clear();
    const PropertyMap strict = IoMLuaUtils::createPropertyMap(options, 31, prefix, false);
    EXPECT_EQ(strict.at("secure"), QVariant(true));
    EXPECT_EQ(std::count(lines().begin(), lines().end(),
                         "IO module HTTP request: Invalid value set for key call in property "
                         "table. Each value must be of type boolean, number, string, table or "
                         "nil."),
              1);

    lines().clear();
    EXPECT_TRUE(IoMLuaUtils::createPropertyMap(LuaBind::LuaRef(L), 28, prefix, true).empty());
    EXPECT_EQ(lines(), std::vector<std::string>{"IO module HTTP request: A property table is "
                                                "expected but the value passed in is not a "
                                                "table."});
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(IoMLuaUtilsTest, TextsAreCutAtANulAndBadUtf8IsReplaced)
{
    const LuaBind::LuaRef table =
        run(R"(t = {["a\0b"] = "x\0y", bad = "\xff!", ["\xfe"] = "k"})", "t");
    const PropertyMap map = IoMLuaUtils::createPropertyMap(table, 28, QStringLiteral("P: "), false);
    EXPECT_EQ(map.at("a"), QVariant(QString("x")));
    EXPECT_EQ(map.at("bad"), QVariant(QString::fromUtf8("\xef\xbf\xbd!")));
    EXPECT_EQ(map.at(QString::fromUtf8("\xef\xbf\xbd")), QVariant(QString("k")));
    EXPECT_TRUE(lines().empty());
}

TEST_F(IoMLuaUtilsTest, ATableHoldingItselfStopsAtTheDepthLimit)
{
    const LuaBind::LuaRef loop = run("loop = {name = 'x'} loop.a = loop", "loop");
    const PropertyMap map = IoMLuaUtils::createPropertyMap(loop, 28, QStringLiteral("P: "), false);
    int depth = 1;
    PropertyMap level = map;
    while (level.count("a")) {
        level = level.at("a").value<PropertyMap>();
        ++depth;
    }
    EXPECT_EQ(depth, IoMLuaUtils::maxPropertyTableDepth);
    EXPECT_EQ(level.at("name"), QVariant(QString("x")));
    EXPECT_EQ(lines(), std::vector<std::string>{"P: Invalid value set for key a in property "
                                                "table. Each value must be of type boolean, "
                                                "number, string, table or nil."});
    lines().clear();
    IoMLuaUtils::createPropertyMap(loop, 28, QStringLiteral("P: "), true);
    EXPECT_TRUE(lines().empty());
}

TEST_F(IoMLuaUtilsTest, PropertyValuesAsLuaValues)
{
    const PropertyMap properties = {
        {"Flag", true},
        {"Count", 7},
        {"Level", 0.25},
        {"Name", QStringLiteral("Tür")},
        {"List", QVariantList{1, QStringLiteral("two"), QVariantList{3}}},
        {"Wide", QVariant(qlonglong(5))},
        {"Variable", variableRef(1, 1)},
        {"Nothing", QVariant()},
    };
    const LuaBind::LuaRef table = IoMLuaUtils::createPropertyTable(L, properties);
    EXPECT_EQ(show(table, "tostring(t.Flag) .. math.type(t.Count) .. t.Count .. "
                          "math.type(t.Level) .. t.Level .. t.Name"),
              "trueinteger7float0.25Tür");
    EXPECT_EQ(show(table, "#t.List .. t.List[2] .. t.List[3][1]"), "3two3");
    EXPECT_EQ(show(table, "(function() local n = 0 for _ in pairs(t) do n = n + 1 end "
                          "return n end)()"),
              "5");
    // A resource type whose class was never bound cannot be pushed.
    EXPECT_THROW(IoMLuaUtils::toLuaValue(L, QVariant::fromValue(SerialResource(0x0102))),
                 LuaBind::LuaException);
}

class IoMRuntimePropertyTest : public IoMLuaFixture
{
protected:
    IoMRuntimePropertyTest()
    {
        registerIoMMetaTypes();
        dbId = Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                         projectKindTable().data(), -1);
        Archive::Database::setDefaultId(dbId);
    }
    ~IoMRuntimePropertyTest() override { Archive::Database::destroy(dbId); }

    template <class T> Archive::ObjectId add(const QVariant& level)
    {
        Archive::EditTransaction transaction(dbId);
        auto object = Archive::ObjectPtr<T>::create();
        object->setPropertyValues({{QStringLiteral("Level"), level}});
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<T>(), id, object, dbId);
        transaction.commit();
        return id;
    }

    int dbId = -1;
};

TEST_F(IoMRuntimePropertyTest, ValuesAreReadFromTheProjectAtEveryRead)
{
    const Archive::ObjectId moduleId = add<IoModule>(5);
    const Archive::ObjectId instanceId = add<IoMInstance>(QStringLiteral("on"));
    IoMRuntimeProperty<IoModule> level(L, moduleId, QStringLiteral("Level"));
    IoMRuntimeProperty<IoMInstance> mode(L, instanceId, QStringLiteral("Level"));
    IoMRuntimeProperty<IoModule> unset(L, moduleId, QStringLiteral("Other"));
    IoMRuntimeProperty<IoModule> gone(L, moduleId + 100, QStringLiteral("Level"));
    EXPECT_EQ(level.getPropertyValue().cast<int>(), 5);
    EXPECT_EQ(mode.getPropertyValue().cast<std::string>(), "on");
    EXPECT_TRUE(unset.getPropertyValue().isNil());
    EXPECT_TRUE(gone.getPropertyValue().isNil());
    {
        Archive::EditTransaction transaction(dbId);
        Archive::editObject<IoModule>(moduleId, dbId)->setPropertyValues({{"Level", 9}});
        transaction.commit();
    }
    EXPECT_EQ(level.getPropertyValue().cast<int>(), 9);

    EXPECT_TRUE(level.getIsEnabledHandler().isNil());
    const LuaBind::LuaRef function = run("f = function() end", "f");
    level.setIsEnabledHandler(function);
    level.setIsVisibleHandler(LuaBind::LuaRef::fromStack(L, (lua_pushinteger(L, 3), -1)));
    lua_pop(L, 1);
    EXPECT_TRUE(level.getIsEnabledHandler().isFunction());
    EXPECT_EQ(level.getIsVisibleHandler().cast<int>(), 3);
}

} // namespace

namespace {

TEST_F(IoMRuntimePropertyTest, ScriptsSeePropertyObjectsThroughTheirClasses)
{
    IoMLuaApi::registerVersion(L, SoftwareVersion(2, 5, 0));
    const Archive::ObjectId moduleId = add<IoModule>(QVariantList{1, 2});
    const Archive::ObjectId instanceId = add<IoMInstance>(2.5);
    IoMRuntimeProperty<IoModule> level(L, moduleId, QStringLiteral("Level"));
    IoMRuntimeProperty<IoMInstance> mode(L, instanceId, QStringLiteral("Level"));
    LuaBind::push(L, &level);
    lua_setglobal(L, "p");
    LuaBind::push(L, &mode);
    lua_setglobal(L, "q");
    run(R"(
        shown = #p.value .. ' ' .. q.value .. ' ' .. tostring(p.is_enabled)
        f = function() return 1 end
        p.is_enabled = f
        p.is_visible = 5
        same = p.is_enabled == f and p.is_visible == 5
        q.is_visible = f
        q.is_visible = nil
        names = getmetatable(p).__name .. ' ' .. getmetatable(q).__name)");
    EXPECT_EQ(LuaBind::LuaRef::global(L, "shown").cast<std::string>(), "2 2.5 nil");
    EXPECT_TRUE(LuaBind::LuaRef::global(L, "same").cast<bool>());
    EXPECT_TRUE(level.getIsEnabledHandler().isFunction());
    EXPECT_TRUE(mode.getIsVisibleHandler().isNil());
    EXPECT_EQ(LuaBind::LuaRef::global(L, "names").cast<std::string>(),
              "ModuleProperty InstanceProperty");
    EXPECT_NE(failureOf("p.value = 3").find("'value' is read-only"), std::string::npos);
}

} // namespace
