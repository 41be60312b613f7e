// What the interaction commands share: the Interactions GUI feature they count and the lookups
// of a binding inside the open transaction, which fail the step when the binding is gone.
#pragma once

#include "model/integrations/integration_binding.h"

#include "archive/const_object_ptr.h"
#include "archive/object_ptr.h"

#include <cstdint>

namespace IntegrationBindingEdits {

constexpr int interactionsFeature = 46;

// The binding as the calling thread sees it; archive_exception 32 when it does not exist.
Archive::ConstObjectPtr<IntegrationBinding> current(std::int64_t bindingId);
// The binding opened for writing; archive_exception 32 when it does not exist.
Archive::ObjectPtr<IntegrationBinding> edit(std::int64_t bindingId);

} // namespace IntegrationBindingEdits
