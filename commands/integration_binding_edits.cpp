#include "commands/integration_binding_edits.h"

#include "archive/archive_exception.h"
#include "archive/object_access.h"

namespace IntegrationBindingEdits {

namespace {

[[noreturn]] void throwMissingBinding(std::int64_t bindingId)
{
    throw Archive::archive_exception(Archive::ErrorCode::ObjectNotPresent, std::uint32_t(bindingId),
                                     getArrayIdForType<IntegrationBinding>());
}

bool isBindingId(std::int64_t bindingId)
{
    return bindingId >= 0 && bindingId < std::int64_t(Archive::INVALID_OBJECT);
}

} // namespace

Archive::ConstObjectPtr<IntegrationBinding> current(std::int64_t bindingId)
{
    Archive::ConstObjectPtr<IntegrationBinding> binding;
    if (isBindingId(bindingId))
        binding = Archive::findCurrentObject<IntegrationBinding>(Archive::ObjectId(bindingId));
    if (!binding)
        throwMissingBinding(bindingId);
    return binding;
}

Archive::ObjectPtr<IntegrationBinding> edit(std::int64_t bindingId)
{
    Archive::ObjectPtr<IntegrationBinding> binding;
    if (isBindingId(bindingId))
        binding = Archive::editObject<IntegrationBinding>(Archive::ObjectId(bindingId));
    if (!binding)
        throwMissingBinding(bindingId);
    return binding;
}

} // namespace IntegrationBindingEdits
