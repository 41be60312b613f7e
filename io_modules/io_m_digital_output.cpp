#include "io_modules/io_m_digital_output.h"

#include "io_modules/io_m_gpio_manager.h"
#include "io_modules/io_m_log.h"
#include "io_modules/io_modules_api.h"
#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"
#include "script/lua/lua_bind_ref_counted_ptr.h"

struct IoMDigitalOutput::Record
{
    lua_State* L = nullptr;
    DigitalOutputResource resource;
    IoMGpioManager* manager = nullptr;
    // Whether the resource is this output's: from a granted bind to close. A closed output
    // neither reads, writes nor frees a binding that another object has made since.
    bool bound = false;
};

IoMDigitalOutput::IoMDigitalOutput(lua_State* L, IoMGpioManager* manager)
    : m_record(std::make_unique<Record>())
{
    m_record->L = L;
    m_record->manager = manager;
}

IoMDigitalOutput::~IoMDigitalOutput() = default;

bool IoMDigitalOutput::bind(const DigitalOutputResource& resource)
{
    if (!m_record->manager || !m_record->manager->bindDigitalOutput(resource))
        return false;
    m_record->resource = resource;
    m_record->bound = true;
    return true;
}

void IoMDigitalOutput::close()
{
    if (m_record->manager && m_record->bound)
        m_record->manager->unbindDigitalOutput(m_record->resource);
    m_record->bound = false;
}

bool IoMDigitalOutput::state() const
{
    bool state = false;
    if (!m_record->manager || !m_record->bound ||
        !m_record->manager->digitalOutputState(m_record->resource, state))
        IoMLog::logTranslated("Queried state of unbound DigitalOutput\n");
    return state;
}

void IoMDigitalOutput::setState(bool state)
{
    if (m_record->manager && m_record->bound)
        m_record->manager->setDigitalOutputState(m_record->resource, state);
}

namespace {

using DigitalOutputPtr = LuaBind::RefCountedPtr<IoMDigitalOutput>;

IoMDigitalOutput& digitalOutputAt(lua_State* L)
{
    return *LuaBind::checkObject<IoMDigitalOutput>(L, 1);
}

int newDigitalOutput(lua_State* L)
{
    LuaBind::push(L, DigitalOutputPtr(new IoMDigitalOutput(L, IoM::gpioManager())));
    return 1;
}

int bindDigitalOutput(lua_State* L)
{
    IoMDigitalOutput& output = digitalOutputAt(L);
    const DigitalOutputResource resource = *LuaBind::checkClass<DigitalOutputResource>(L, 2);
    lua_pushboolean(L, output.bind(resource));
    return 1;
}

int closeDigitalOutput(lua_State* L)
{
    digitalOutputAt(L).close();
    return 0;
}

int digitalOutputState(lua_State* L)
{
    lua_pushboolean(L, digitalOutputAt(L).state());
    return 1;
}

int setDigitalOutputState(lua_State* L)
{
    IoMDigitalOutput& output = digitalOutputAt(L);
    output.setState(lua_toboolean(L, 2) != 0);
    return 0;
}

} // namespace

void IoMDigitalOutput::registerLuaClass(const LuaBind::Namespace& api)
{
    LuaBind::Class<DigitalOutputPtr>(api.state(), "DigitalOutput")
        .staticFunction("new", &newDigitalOutput)
        .method("bind", &bindDigitalOutput)
        .method("close", &closeDigitalOutput)
        .getter("state", &digitalOutputState)
        .setter("state", &setDigitalOutputState)
        .end(api);
}
