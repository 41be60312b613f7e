#include "io_modules/io_m_runtime_action.h"

#include "io_modules/io_m_tca_lua_class.h"

IoMRuntimeAction::IoMRuntimeAction(lua_State* L, unsigned int instanceId, int typeId)
    : IoMRuntimeTca<TriggerAction, 41u>(L, instanceId), m_typeId(typeId), m_handler(L)
{
}

void IoMRuntimeAction::run(const IoMLuaUtils::PropertyMap& properties,
                           const IoMLuaUtils::Variables& variables)
{
    const QString name =
        handlerName("Handler for action %1 of IO module %2", static_cast<std::uint16_t>(m_typeId));
    bool usable = true;
    const LuaBind::LuaRef resolved =
        IoMLuaUtils::createResolvedPropertyTable(m_L, properties, variables, name, &usable);
    if (!usable) {
        IoMHandlerCall::logHandlerError(
            QCoreApplication::translate("QObject",
                                        "%1: Action not executed due to invalid variables")
                .arg(name));
        return;
    }
    const LuaBind::LuaRef table =
        IoMLuaUtils::createReadOnlyTable(m_L, resolved, QStringLiteral("action properties"));
    callLuaHandler(m_handler, name, table, IoMLuaUtils::createVariablesTable(m_L, variables, 0));
}

void IoMRuntimeAction::registerLuaClass(const LuaBind::Namespace& api)
{
    IoMTcaLuaClass<IoMRuntimeAction>::begin(api, "Action")
        .getter("handler",
                &IoMTcaLuaClass<IoMRuntimeAction>::read<&IoMRuntimeAction::getDoActionHandler>)
        .setter("handler",
                &IoMTcaLuaClass<IoMRuntimeAction>::write<&IoMRuntimeAction::setDoActionHandler>)
        .end(api);
}
