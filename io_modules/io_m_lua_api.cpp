#include "io_modules/io_m_lua_api.h"

#include "components/lx_engine/playback/api_versions.h"
#include "io_modules/io_m_alarm.h"
#include "io_modules/io_m_analog_input.h"
#include "io_modules/io_m_api_names.h"
#include "io_modules/io_m_digital_input.h"
#include "io_modules/io_m_digital_output.h"
#include "io_modules/io_m_http.h"
#include "io_modules/io_m_instance_env_module.h"
#include "io_modules/io_m_mailgun.h"
#include "io_modules/io_m_net_icmp.h"
#include "io_modules/io_m_net_server.h"
#include "io_modules/io_m_net_ssl_certificate.h"
#include "io_modules/io_m_net_ssl_configuration.h"
#include "io_modules/io_m_net_ssl_key.h"
#include "io_modules/io_m_net_ssl_server.h"
#include "io_modules/io_m_net_ssl_socket.h"
#include "io_modules/io_m_net_tcp_socket.h"
#include "io_modules/io_m_net_udp_socket.h"
#include "io_modules/io_m_payload.h"
#include "io_modules/io_m_rdm_lua_classes.h"
#include "io_modules/io_m_rdm_lua_objects.h"
#include "io_modules/io_m_runtime_action.h"
#include "io_modules/io_m_runtime_condition.h"
#include "io_modules/io_m_runtime_handles.h"
#include "io_modules/io_m_runtime_instance.h"
#include "io_modules/io_m_runtime_module.h"
#include "io_modules/io_m_runtime_property.h"
#include "io_modules/io_m_runtime_trigger.h"
#include "io_modules/io_m_serial.h"
#include "io_modules/io_m_stopwatch.h"
#include "io_modules/io_m_stream.h"
#include "io_modules/io_m_timer.h"
#include "io_modules/io_modules_api.h"
#include "model/programming/analog_input_resource.h"
#include "model/programming/digital_input_resource.h"
#include "model/programming/digital_output_resource.h"
#include "model/programming/serial_resource.h"
#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"

namespace {

using Api = LuaBind::Namespace;

// Resource values carry no members for scripts; they travel into property values and back.
template <class T> void addResourceClass(const Api& target, const char* name)
{
    LuaBind::Class<T>(target.state(), name).withClassTable().end(target);
}

void addTrigger(const Api& api, const SoftwareVersion&)
{
    IoMRuntimeTrigger<IoMInstance>::registerLuaClass(api);
}

void addCondition(const Api& api, const SoftwareVersion&)
{
    IoMRuntimeCondition::registerLuaClass(api);
}

void addAction(const Api& api, const SoftwareVersion&)
{
    IoMRuntimeAction::registerLuaClass(api);
}

void addStream(const Api& api, const SoftwareVersion&)
{
    IoMStream::registerLuaClass(api);
}

void addTcpSocket(const Api& api, const SoftwareVersion&)
{
    IoMNetTcpSocket::registerLuaClass(api.beginNamespace("net"));
}

void addUdpSocket(const Api& api, const SoftwareVersion&)
{
    IoMNetUdpSocket::registerLuaClass(api.beginNamespace("net"));
}

void addSslSocket(const Api& api, const SoftwareVersion& version)
{
    IoMNetSslSocket::registerLuaClass(api.beginNamespace("net"),
                                      ioModuleApiAtLeast(version, 2, 2, 1));
}

void addTcpServer(const Api& api, const SoftwareVersion&)
{
    IoMNetServer::registerLuaClass(api.beginNamespace("net"));
}

void addSslServer(const Api& api, const SoftwareVersion&)
{
    IoMNetSslServer::registerLuaClass(api.beginNamespace("net"));
}

void addIcmp(const Api& api, const SoftwareVersion&)
{
    IoMNetIcmp::registerLuaClass(api.beginNamespace("net"));
}

void addTimer(const Api& api, const SoftwareVersion&)
{
    IoMTimer::registerLuaClass(api);
}

void addAlarm(const Api& api, const SoftwareVersion&)
{
    IoMAlarm::registerLuaClass(api);
}

void addStopwatch(const Api& api, const SoftwareVersion&)
{
    IoMStopwatch::registerLuaClass(api);
}

void addAnalogInput(const Api& api, const SoftwareVersion&)
{
    IoMAnalogInput::registerLuaClass(api);
}

void addDigitalInput(const Api& api, const SoftwareVersion&)
{
    IoMDigitalInput::registerLuaClass(api);
}

void addDigitalOutput(const Api& api, const SoftwareVersion&)
{
    IoMDigitalOutput::registerLuaClass(api);
}

void addSerial(const Api& api, const SoftwareVersion&)
{
    IoMSerial::registerLuaClass(api);
}

void addSerialInterface(const Api& api, const SoftwareVersion&)
{
    addResourceClass<SerialResource>(api, "SerialInterface");
}

void addDigitalInputInterface(const Api& api, const SoftwareVersion&)
{
    addResourceClass<DigitalInputResource>(api.beginNamespace("gpio"), "DigitalInputInterface");
}

void addDigitalOutputInterface(const Api& api, const SoftwareVersion&)
{
    addResourceClass<DigitalOutputResource>(api.beginNamespace("gpio"), "DigitalOutputInterface");
}

void addAnalogInputInterface(const Api& api, const SoftwareVersion&)
{
    addResourceClass<AnalogInputResource>(api.beginNamespace("gpio"), "AnalogInputInterface");
}

void addMailgun(const Api& api, const SoftwareVersion&)
{
    IoMMailgun::registerLuaClass(api);
}

void addPayload(const Api& api, const SoftwareVersion&)
{
    IoMPayload::registerLuaClass(api);
}

void addHttp(const Api& api, const SoftwareVersion&)
{
    IoMHttp::registerLuaNamespace(api);
}

void addSslCertificate(const Api& api, const SoftwareVersion&)
{
    IoMNetSslCertificate::registerLuaClass(api.beginNamespace("net"));
}

void addSslKey(const Api& api, const SoftwareVersion&)
{
    IoMNetSslKey::registerLuaClass(api.beginNamespace("net"));
}

void addSslConfiguration(const Api& api, const SoftwareVersion&)
{
    IoMNetSslConfiguration::registerLuaClass(api.beginNamespace("net"));
}

void addSslEncoding(const Api& api, const SoftwareVersion&)
{
    api.beginNamespace("net").beginNamespace("SslEncoding").constant("PEM", 0).constant("DER", 1);
}

void addRdmDeviceId(const Api& api, const SoftwareVersion&)
{
    IoMRdmLuaClasses::registerDeviceId(api.beginNamespace("rdm"));
}

void addRdmDeviceInfo(const Api& api, const SoftwareVersion&)
{
    IoMRdmLuaClasses::registerDeviceInfo(api.beginNamespace("rdm"));
}

void addRdmUniverseKey(const Api& api, const SoftwareVersion& version)
{
    IoMRdmLuaClasses::registerUniverseKey(api.beginNamespace("rdm"), version);
}

void addRdmDiscoveryResponse(const Api& api, const SoftwareVersion&)
{
    IoMRdmLuaObjects::registerDiscoveryResponse(api.beginNamespace("rdm"));
}

void addRdmResponse(const Api& api, const SoftwareVersion&)
{
    IoMRdmLuaObjects::registerResponse(api.beginNamespace("rdm"));
}

void addRdmFunctions(const Api& api, const SoftwareVersion&)
{
    IoMRdmLuaObjects::registerFunctions(api.beginNamespace("rdm"));
}

void addRdmConstants(const Api& api, const SoftwareVersion&)
{
    IoMRdmLuaClasses::registerConstants(api.beginNamespace("rdm"));
}

// The property objects belong to their runtimes: Lua holds plain pointers it never frees, in
// boxes emptied when the runtime goes.
template <class T> IoMRuntimeProperty<T>& property(lua_State* L)
{
    return IoMRuntimeHandles::self<IoMRuntimeProperty<T>>(L, 1);
}

template <class T, LuaBind::LuaRef (IoMRuntimeProperty<T>::*read)() const>
int readProperty(lua_State* L)
{
    (property<T>(L).*read)().push();
    return 1;
}

template <class T, void (IoMRuntimeProperty<T>::*write)(LuaBind::LuaRef)>
int writeProperty(lua_State* L)
{
    (property<T>(L).*write)(LuaBind::LuaRef::fromStack(L, 2));
    return 0;
}

template <class T> void addPropertyClass(const Api& api, const char* name)
{
    LuaBind::Class<IoMRuntimeProperty<T>*>(api.state(), name)
        .withClassTable()
        .getter("value", &readProperty<T, &IoMRuntimeProperty<T>::getPropertyValue>)
        .getter("is_enabled", &readProperty<T, &IoMRuntimeProperty<T>::getIsEnabledHandler>)
        .setter("is_enabled", &writeProperty<T, &IoMRuntimeProperty<T>::setIsEnabledHandler>)
        .getter("is_visible", &readProperty<T, &IoMRuntimeProperty<T>::getIsVisibleHandler>)
        .setter("is_visible", &writeProperty<T, &IoMRuntimeProperty<T>::setIsVisibleHandler>)
        .end(api);
}

bool cloudConnected()
{
    return IoM::cloudConnected() != 0;
}

void addCloud(const Api& api, const SoftwareVersion&)
{
    api.beginNamespace("cloud").function("connected", &cloudConnected);
}

void addModuleProperty(const Api& api, const SoftwareVersion&)
{
    addPropertyClass<IoModule>(api, "ModuleProperty");
}

void addInstanceProperty(const Api& api, const SoftwareVersion&)
{
    addPropertyClass<IoMInstance>(api, "InstanceProperty");
}

void addModuleTrigger(const Api& api, const SoftwareVersion&)
{
    IoMRuntimeTrigger<IoModule>::registerLuaClass(api);
}

struct Row
{
    SoftwareVersion from;
    void (*add)(const Api& api, const SoftwareVersion& version);
};

// In the order of the API's classes.
const Row apiRows[] = {
    {{1, 0, 0}, &addTrigger},
    {{1, 0, 0}, &addCondition},
    {{1, 0, 0}, &addAction},
    {{1, 0, 0}, &addMailgun},
    {{1, 0, 0}, &addStream},
    {{1, 0, 0}, &addTcpSocket},
    {{1, 0, 0}, &addUdpSocket},
    {{1, 0, 0}, &addSslSocket},
    {{1, 0, 0}, &addTcpServer},
    {{1, 0, 0}, &addSslServer},
    {{1, 0, 0}, &addTimer},
    {{1, 0, 0}, &addPayload},
    {{1, 0, 0}, &addHttp},
    {{2, 0, 0}, &addAlarm},
    {{2, 0, 0}, &addStopwatch},
    {{2, 0, 0}, &addAnalogInput},
    {{2, 0, 0}, &addDigitalInput},
    {{2, 0, 0}, &addDigitalOutput},
    {{2, 0, 0}, &addSerial},
    {{2, 0, 0}, &addSerialInterface},
    {{2, 0, 0}, &addDigitalInputInterface},
    {{2, 0, 0}, &addDigitalOutputInterface},
    {{2, 0, 0}, &addAnalogInputInterface},
    {{2, 1, 0}, &addSslCertificate},
    {{2, 1, 0}, &addSslKey},
    {{2, 1, 0}, &addSslConfiguration},
    {{2, 1, 0}, &addSslEncoding},
    {{2, 3, 0}, &addRdmDeviceId},
    {{2, 3, 0}, &addRdmDeviceInfo},
    {{2, 3, 0}, &addRdmUniverseKey},
    {{2, 3, 0}, &addRdmDiscoveryResponse},
    {{2, 3, 0}, &addRdmResponse},
    {{2, 3, 0}, &addRdmFunctions},
    {{2, 3, 0}, &addRdmConstants},
    {{2, 3, 0}, &addCloud},
    {{2, 4, 0}, &addIcmp},
    {{2, 5, 0}, &addModuleProperty},
    {{2, 5, 0}, &addInstanceProperty},
    {{2, 6, 0}, &addModuleTrigger},
};

} // namespace

void IoMLuaApi::registerAll(lua_State* L)
{
    for (const SoftwareVersion& version : LxEngine::supportedIoModuleApiVersions())
        registerVersion(L, version);
    registerInstanceClass(L, "v1", "Module");
    IoMRuntimeModule::registerLuaClass(L);
    IoMInstanceEnvModule::registerLuaClass(L);
    registerInstanceClass(L, "v2", "Instance");
}

void IoMLuaApi::registerVersion(lua_State* L, const SoftwareVersion& version)
{
    lua_atpanic(L, &LuaBind::throwingPanic);
    const QByteArray name = ioModuleApiNamespaceName(version).toUtf8();
    const Api api = Api::global(L).beginNamespace(name.constData());
    for (const Row& row : apiRows)
        if (ioModuleApiAtLeast(version, row.from.major, row.from.minor, row.from.patch))
            row.add(api, version);
}

void IoMLuaApi::registerInstanceClass(lua_State* L, const char* namespaceName,
                                      const char* className)
{
    IoMRuntimeInstance::registerLuaClass(L, namespaceName, className);
}
