#include "io_modules/io_m_analog_input.h"

#include "io_modules/call_lua_handler.h"
#include "io_modules/io_m_gpio_manager.h"
#include "io_modules/io_modules_api.h"
#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"
#include "script/lua/lua_bind_ref_counted_ptr.h"

#include <utility>

struct IoMAnalogInput::Record
{
    lua_State* L = nullptr;
    AnalogInputResource resource;
    LuaBind::LuaRef levelChangedHandler;
    IoMGpioManager* manager = nullptr;
    // Whether the resource is this input's: from a granted bind to close. A closed input
    // neither reads nor frees a binding that another object has made since.
    bool bound = false;
    // The manager's callables hold it weakly: once the input is gone they do nothing.
    std::shared_ptr<IoMAnalogInput*> token;
};

IoMAnalogInput::IoMAnalogInput(lua_State* L, IoMGpioManager* manager)
    : m_record(std::make_unique<Record>())
{
    m_record->L = L;
    m_record->levelChangedHandler = LuaBind::LuaRef(L);
    m_record->manager = manager;
    m_record->token = std::make_shared<IoMAnalogInput*>(this);
}

IoMAnalogInput::~IoMAnalogInput() = default;

bool IoMAnalogInput::bind(const AnalogInputResource& resource)
{
    if (!m_record->manager)
        return false;
    std::weak_ptr<IoMAnalogInput*> token = m_record->token;
    const bool bound = m_record->manager->bindAnalogInput(resource, [token](std::uint8_t level) {
        if (const auto input = token.lock())
            callLuaHandler((*input)->levelChangedHandler(),
                           QStringLiteral("AnalogInput level_changed_handler"),
                           static_cast<std::int32_t>(level));
    });
    if (bound) {
        m_record->resource = resource;
        m_record->bound = true;
    }
    return bound;
}

void IoMAnalogInput::close()
{
    if (m_record->manager && m_record->bound)
        m_record->manager->unbindAnalogInput(m_record->resource);
    m_record->bound = false;
}

bool IoMAnalogInput::level(std::uint8_t& level) const
{
    return m_record->manager && m_record->bound &&
           m_record->manager->analogInputLevel(m_record->resource, level);
}

LuaBind::LuaRef IoMAnalogInput::levelChangedHandler() const
{
    return m_record->levelChangedHandler;
}

void IoMAnalogInput::setLevelChangedHandler(LuaBind::LuaRef handler)
{
    m_record->levelChangedHandler = std::move(handler);
}

namespace {

using AnalogInputPtr = LuaBind::RefCountedPtr<IoMAnalogInput>;

IoMAnalogInput& analogInputAt(lua_State* L)
{
    return *LuaBind::checkObject<IoMAnalogInput>(L, 1);
}

int newAnalogInput(lua_State* L)
{
    LuaBind::push(L, AnalogInputPtr(new IoMAnalogInput(L, IoM::gpioManager())));
    return 1;
}

int bindAnalogInput(lua_State* L)
{
    IoMAnalogInput& input = analogInputAt(L);
    const AnalogInputResource resource = *LuaBind::checkClass<AnalogInputResource>(L, 2);
    lua_pushboolean(L, input.bind(resource));
    return 1;
}

int closeAnalogInput(lua_State* L)
{
    analogInputAt(L).close();
    return 0;
}

int analogInputLevel(lua_State* L)
{
    std::uint8_t level = 0;
    if (analogInputAt(L).level(level))
        lua_pushinteger(L, level);
    else
        lua_pushnil(L);
    return 1;
}

int analogLevelHandler(lua_State* L)
{
    analogInputAt(L).levelChangedHandler().push();
    return 1;
}

int setAnalogLevelHandler(lua_State* L)
{
    analogInputAt(L).setLevelChangedHandler(LuaBind::LuaRef::fromStack(L, 2));
    return 0;
}

} // namespace

void IoMAnalogInput::registerLuaClass(const LuaBind::Namespace& api)
{
    LuaBind::Class<AnalogInputPtr>(api.state(), "AnalogInput")
        .staticFunction("new", &newAnalogInput)
        .method("bind", &bindAnalogInput)
        .method("close", &closeAnalogInput)
        .getter("level", &analogInputLevel)
        .getter("level_changed_handler", &analogLevelHandler)
        .setter("level_changed_handler", &setAnalogLevelHandler)
        .end(api);
}
