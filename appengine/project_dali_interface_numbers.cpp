#include "appengine/project_dali_interface_numbers.h"

#include "model/dali_interface.h"

#include "archive/const_object_ptr.h"

std::uint16_t ProjectDaliInterfaceNumbers::interfaceNumber(std::uint32_t interfaceId) const
{
    const auto daliInterface = Archive::ConstObjectPtr<DaliInterface>::find(interfaceId);
    return daliInterface ? std::uint16_t(daliInterface->number()) : 0;
}
