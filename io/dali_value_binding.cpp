#include "io/dali_value_binding.h"

#include "protocols/dali_macro.h"

#include "script/lua/script_log_levels.h"

#include "zelkor_core/logging.h"

DaliValueBinding::DaliValueBinding(const std::vector<ScriptApi::Variant>& variables,
                                   DaliMacro& target, std::uint8_t mask, const char* actionName,
                                   std::int32_t unsetValue)
    : m_variables(variables), m_target(target), m_mask(mask), m_unsetValue(unsetValue),
      m_actionName(actionName)
{
}

void DaliValueBinding::configure(std::uint32_t slot, Validator validator, Setter setter,
                                 Apply apply, const char* valueName, std::uint8_t maskBit)
{
    m_slot = slot;
    m_validator = std::move(validator);
    m_setter = std::move(setter);
    m_apply = std::move(apply);
    m_valueName = valueName;
    m_maskBit = maskBit;
}

bool DaliValueBinding::applyCapturedVariable()
{
    if (m_maskBit != 0 && (m_mask & m_maskBit) == 0) {
        if (m_setter)
            m_setter(m_target, m_unsetValue);
        return true;
    }
    if (m_slot == noSlot)
        return true;
    if (m_slot >= m_variables.size()) {
        gDebugLog(ScriptApi::triggerLogCategory, ScriptApi::normalLogLevel,
                  "ACTION DALI %s: Insufficient captured variables to set value", m_actionName);
        return false;
    }
    std::int32_t value = 0;
    const char* error = nullptr;
    if (!m_variables[m_slot].toInt(value, &error)) {
        gDebugLog(ScriptApi::triggerLogCategory, ScriptApi::normalLogLevel,
                  "ACTION DALI %s: Variable type unsuitable for %s (%s)", m_actionName, m_valueName,
                  error ? error : "");
        return false;
    }
    if (!m_validator || !m_validator(static_cast<std::uint32_t>(value))) {
        gDebugLog(ScriptApi::triggerLogCategory, ScriptApi::normalLogLevel,
                  "ACTION DALI %s: Captured variable (%d) is not a valid %s", m_actionName, value,
                  m_valueName);
        return false;
    }
    if (m_apply)
        m_apply(value);
    return true;
}
