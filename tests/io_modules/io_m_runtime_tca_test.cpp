// Descriptions and issues of IO-module triggers, conditions and actions through the handlers
// scripts set on their run-time objects.
#include "io_m_runtime_fixture.h"

#include "io_modules/io_m_runtime_module.h"
#include "io_modules/io_m_runtime_tca.h"
#include "model/io_m_variable.h"
#include "model/trigger_action_type.h"
#include "model/trigger_type.h"

namespace {

constexpr std::uint16_t pressedTypeId = 5;

class IoMRuntimeTcaTest : public IoMRuntimeFixture
{
protected:
    // A module with the trigger template "Pressed" (type id 5) whose main script is `script`.
    std::unique_ptr<IoMRuntimeModule> loadModule(const char* script)
    {
        const Archive::ObjectId id = addModule(script);
        {
            Archive::EditTransaction transaction(dbId);
            auto module = Archive::editObject<IoModule>(id, dbId);
            IoMTriggerConditionActionTemplate pressed;
            pressed.name = QStringLiteral("Pressed");
            module->configuration().setTemplates(16, {pressed});
            module->assignTemplateId(IoMTypeKey(16, pressedTypeId), 0);
            transaction.commit();
        }
        const auto module = Archive::ConstObjectPtr<IoModule>::find(id, dbId);
        auto runtime =
            std::make_unique<IoMRuntimeModule>(id, packageFolder(module->package().uuid));
        runtime->loadScript(script, false);
        return runtime;
    }

    template <class T>
    Archive::ObjectId addObject(std::int32_t type, const IoMTriggerData::Properties& values)
    {
        auto object = Archive::ObjectPtr<T>::create();
        object->data().setType(type);
        object->data().ioModuleData()->typeId = pressedTypeId;
        object->data().ioModuleData()->propertyValues = values;
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<T>(), id, object, dbId);
        transaction.commit();
        return id;
    }

    std::string describe(IoMRuntimeModule& module, Archive::ObjectId id, bool* found = nullptr)
    {
        bool known = false;
        const QString text = module.getDescription(IoMTypeKey(16, pressedTypeId), id, known);
        if (found)
            *found = known;
        return text.isNull() ? "<null>" : text.toStdString();
    }
};

TEST_F(IoMRuntimeTcaTest, ModuleTriggerDescriptionsComeFromTheHandler)
{
    auto module = loadModule(R"(
        calls = 0
        module:trigger('Pressed').description_handler = function(p)
            calls = calls + 1
            module.shared_table.calls = calls
            if p.Mode == 'number' then return 42 end
            if p.Mode == 'write' then p.Mode = 'x' end
            return 'Button ' .. tostring(p.Button) .. ' %1'
        end
        module.shared_table.none = tostring(module:trigger('Other'))
    )");
    const Archive::ObjectId plain = addObject<Trigger>(TRIGGER_IO_MODULE, {{"Button", 3}});
    const Archive::ObjectId variable =
        addObject<Trigger>(TRIGGER_IO_MODULE, {{"Button", QVariant::fromValue(IoMVariable(0, 1))}});
    const Archive::ObjectId number = addObject<Trigger>(TRIGGER_IO_MODULE, {{"Mode", "number"}});
    const Archive::ObjectId writer = addObject<Trigger>(TRIGGER_IO_MODULE, {{"Mode", "write"}});
    bool found = false;
    EXPECT_EQ(describe(*module, plain, &found), "Button 3 %1");
    EXPECT_TRUE(found);
    EXPECT_EQ(describe(*module, variable), "Button <variable 1> %1");
    EXPECT_EQ(describe(*module, number), "<null>");
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(describe(*module, writer), "<null>");
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_NE(lines()[0].find("Attempt to modify read only table \"Trigger properties\""),
              std::string::npos)
        << lines()[0];
    // A vanished object runs no script.
    EXPECT_EQ(describe(*module, 9999, &found), "<null>");
    EXPECT_TRUE(found);
    EXPECT_EQ(module->sharedTable().get("calls").cast<int>(), 4);
    EXPECT_EQ(module->sharedTable().get("none").cast<std::string>(), "nil");
    module->getDescription(IoMTypeKey(16, 6), plain, found);
    EXPECT_FALSE(found);
    module->getDescription(IoMTypeKey(17, pressedTypeId), plain, found);
    EXPECT_FALSE(found);
}

TEST_F(IoMRuntimeTcaTest, IssuesKeepTheStringsOfTheHandlersAnswer)
{
    auto module = loadModule("");
    lua_State* L = module->luaState();
    const Archive::ObjectId action = addObject<TriggerAction>(ACTION_IO_MODULE, {{"Level", 1}});
    IoMRuntimeTca<TriggerAction, 41u> runtime(L, 77);
    struct Case
    {
        const char* handler;
        std::vector<std::string> issues;
    };
    const Case cases[] = {
        {"return function(p) return {'a', 3, 'b'} end", {"a", "b"}},
        {"return function(p) return 'only ' .. p.Level end", {"only 1"}},
        {"return function(p) return {} end", {}},
        {"return function(p) return 5 end", {}},
        {"return nil", {}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(luaL_dostring(L, c.handler), LUA_OK);
        runtime.setIssuesHandler(LuaBind::LuaRef::popTop(L));
        std::vector<std::string> issues;
        for (const QString& issue : runtime.callIssuesHandler(action))
            issues.push_back(issue.toStdString());
        EXPECT_EQ(issues, c.issues) << c.handler;
        EXPECT_TRUE(runtime.callIssuesHandler(action + 100).isEmpty());
    }
    EXPECT_FALSE(runtime.getModule());
    EXPECT_TRUE(lines().empty());
}

} // namespace
