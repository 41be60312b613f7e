#include "io_modules/io_m_digital_input.h"

#include "io_modules/call_lua_handler.h"
#include "io_modules/io_m_gpio_manager.h"
#include "io_modules/io_m_log.h"
#include "io_modules/io_modules_api.h"
#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"
#include "script/lua/lua_bind_ref_counted_ptr.h"

#include <array>
#include <utility>

struct IoMDigitalInput::Record
{
    DigitalInputResource resource;
    std::array<LuaBind::LuaRef, 3> handlers;
    IoMGpioManager* manager = nullptr;
    // Whether the resource is this input's: from a granted bind to close. A closed input
    // neither reads nor frees a binding that another object has made since.
    bool bound = false;
    // The manager's callables hold it weakly: once the input is gone they do nothing.
    std::shared_ptr<IoMDigitalInput*> token;
};

IoMDigitalInput::IoMDigitalInput(lua_State* L, IoMGpioManager* manager)
    : m_record(std::make_unique<Record>())
{
    m_record->handlers.fill(LuaBind::LuaRef(L));
    m_record->manager = manager;
    m_record->token = std::make_shared<IoMDigitalInput*>(this);
}

IoMDigitalInput::~IoMDigitalInput() = default;

bool IoMDigitalInput::bind(const DigitalInputResource& resource)
{
    if (!m_record->manager)
        return false;
    const std::weak_ptr<IoMDigitalInput*> token = m_record->token;
    const auto callable = [token](Handler which, const char* description) {
        return [token, which, description](bool value) {
            if (const auto input = token.lock())
                callLuaHandler((*input)->handler(which), QString::fromLatin1(description), value);
        };
    };
    const bool bound = m_record->manager->bindDigitalInput(
        resource, callable(StateChanged, "DigitalInput state_changed_handler"),
        callable(Held, "DigitalInput held_handler"),
        callable(Repeat, "DigitalInput repeat_handler"));
    if (bound) {
        m_record->resource = resource;
        m_record->bound = true;
    }
    return bound;
}

void IoMDigitalInput::close()
{
    if (m_record->manager && m_record->bound)
        m_record->manager->unbindDigitalInput(m_record->resource);
    m_record->bound = false;
}

void IoMDigitalInput::read(bool& state, bool& held) const
{
    state = held = false;
    if (!m_record->manager || !m_record->bound ||
        !m_record->manager->digitalInputState(m_record->resource, state, held))
        IoMLog::logTranslated("Queried state of unbound DigitalInput\n");
}

bool IoMDigitalInput::state() const
{
    bool state = false;
    bool held = false;
    read(state, held);
    return state;
}

bool IoMDigitalInput::held() const
{
    bool state = false;
    bool held = false;
    read(state, held);
    return held;
}

LuaBind::LuaRef IoMDigitalInput::handler(Handler which) const
{
    return m_record->handlers[which];
}

void IoMDigitalInput::setHandler(Handler which, LuaBind::LuaRef handler)
{
    m_record->handlers[which] = std::move(handler);
}

namespace {

using DigitalInputPtr = LuaBind::RefCountedPtr<IoMDigitalInput>;

IoMDigitalInput& digitalInputAt(lua_State* L)
{
    return *LuaBind::checkObject<IoMDigitalInput>(L, 1);
}

int newDigitalInput(lua_State* L)
{
    LuaBind::push(L, DigitalInputPtr(new IoMDigitalInput(L, IoM::gpioManager())));
    return 1;
}

int bindDigitalInput(lua_State* L)
{
    IoMDigitalInput& input = digitalInputAt(L);
    const DigitalInputResource resource = *LuaBind::checkClass<DigitalInputResource>(L, 2);
    lua_pushboolean(L, input.bind(resource));
    return 1;
}

int closeDigitalInput(lua_State* L)
{
    digitalInputAt(L).close();
    return 0;
}

int digitalInputState(lua_State* L)
{
    lua_pushboolean(L, digitalInputAt(L).state());
    return 1;
}

int digitalInputHeld(lua_State* L)
{
    lua_pushboolean(L, digitalInputAt(L).held());
    return 1;
}

template <IoMDigitalInput::Handler which> int digitalInputHandler(lua_State* L)
{
    digitalInputAt(L).handler(which).push();
    return 1;
}

template <IoMDigitalInput::Handler which> int setDigitalInputHandler(lua_State* L)
{
    digitalInputAt(L).setHandler(which, LuaBind::LuaRef::fromStack(L, 2));
    return 0;
}

} // namespace

void IoMDigitalInput::registerLuaClass(const LuaBind::Namespace& api)
{
    LuaBind::Class<DigitalInputPtr>(api.state(), "DigitalInput")
        .staticFunction("new", &newDigitalInput)
        .method("bind", &bindDigitalInput)
        .method("close", &closeDigitalInput)
        .getter("state", &digitalInputState)
        .getter("held", &digitalInputHeld)
        .getter("state_changed_handler", &digitalInputHandler<StateChanged>)
        .setter("state_changed_handler", &setDigitalInputHandler<StateChanged>)
        .getter("held_handler", &digitalInputHandler<Held>)
        .setter("held_handler", &setDigitalInputHandler<Held>)
        .getter("repeat_handler", &digitalInputHandler<Repeat>)
        .setter("repeat_handler", &setDigitalInputHandler<Repeat>)
        .end(api);
}
