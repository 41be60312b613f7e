// One value of a DALI command under construction, bound to an optional captured variable of the
// triggering event: applying the binding takes the variable (when one is named), checks it and
// stores it into the command, or logs why it could not. A binding that the action's value mask
// governs stores its unset value instead while its bit is clear. Made afresh for each value.
#pragma once

#include "script/lua/script_variant.h"

#include <cstdint>
#include <functional>
#include <vector>

class DaliMacro;

class DaliValueBinding
{
public:
    static constexpr std::uint32_t noSlot = 0xFFFF;

    using Validator = std::function<bool(std::uint32_t)>;
    using Setter = std::function<void(DaliMacro&, std::int32_t)>;
    using Apply = std::function<void(int)>;

    DaliValueBinding(const std::vector<ScriptApi::Variant>& variables, DaliMacro& target,
                     std::uint8_t mask, const char* actionName, std::int32_t unsetValue = 255);

    // `maskBit` 0: the mask does not govern the value.
    void configure(std::uint32_t slot, Validator validator, Setter setter, Apply apply,
                   const char* valueName, std::uint8_t maskBit);
    // True when there was nothing to do or the value was stored; false after a logged failure.
    bool applyCapturedVariable();

private:
    const std::vector<ScriptApi::Variant>& m_variables;
    DaliMacro& m_target;
    std::uint8_t m_mask;
    std::uint32_t m_slot = noSlot;
    Validator m_validator;
    Setter m_setter;
    Apply m_apply;
    const char* m_valueName = "";
    std::uint8_t m_maskBit = 0;
    std::int32_t m_unsetValue;
    const char* m_actionName;
};
