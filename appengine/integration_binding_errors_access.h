// What the Control tab needs of the integration bindings item model (member 57): whether any
// binding has errors. The model's service implements it beside EngineService, and its Qt object
// (EngineService::object) emits bindingErrorsChanged() whenever the answer may have changed.
// While the slot is empty no binding has errors.
#pragma once

class IntegrationBindingErrorsAccess
{
public:
    static constexpr int member = 57;

    virtual ~IntegrationBindingErrorsAccess();

    // True when any integration binding has a non-zero error count.
    virtual bool hasBindingErrors() const = 0;
};
