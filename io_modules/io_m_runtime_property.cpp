#include "io_modules/io_m_runtime_property.h"

#include "io_modules/io_m_lua_utils.h"
#include "model/io_m_instance.h"
#include "model/io_module.h"

#include "archive/object_access.h"

template <class T>
IoMRuntimeProperty<T>::IoMRuntimeProperty(lua_State* L, unsigned int ownerId,
                                          const QString& propertyName)
    : m_ownerId(ownerId), m_propertyName(propertyName), m_L(L), m_isEnabledHandler(L),
      m_isVisibleHandler(L)
{
}

template <class T> LuaBind::LuaRef IoMRuntimeProperty<T>::getPropertyValue() const
{
    const Archive::ConstObjectPtr<T> owner = Archive::findObject<T>(m_ownerId);
    if (!owner)
        return LuaBind::LuaRef(m_L);
    return IoMLuaUtils::toLuaValue(m_L, owner->propertyValue(m_propertyName));
}

template class IoMRuntimeProperty<IoModule>;
template class IoMRuntimeProperty<IoMInstance>;
