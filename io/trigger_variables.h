// The captured variables of a trigger event as the trigger actions read them: a target, a
// level, a fade or delay time or a text taken from the variable an action names (0xFFFF: the
// action's fixed value), and the composition of message templates with substitutions. Every
// selection failure logs one "ACTION <name>: ..." line (category "Trigger", level Normal).
#pragma once

#include "script/lua/script_variant.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class SerialString;
class TriggerEvent;

namespace TriggerVariables {

constexpr std::uint16_t fixedValue = 0xFFFF;

enum TargetKind : int { FixtureTarget = 0, GroupTarget = 1, ContentTarget = 2 };

// Fixture id, group id or content-target number.
struct SelectedTarget
{
    int kind = FixtureTarget;
    std::uint32_t value = 0;
    bool operator==(const SelectedTarget& other) const
    {
        return kind == other.kind && value == other.value;
    }
};

// The action's level in percent (255: from the variable) and the variable's index.
struct LevelSelector
{
    std::uint8_t level = 0;
    std::uint16_t variable = fixedValue;
};

// Stored kinds: 0 fixture number, 1 fixture id (selects nothing), 2 group number, 3 group id,
// 4 content target.
std::optional<SelectedTarget> selectTarget(std::uint16_t variableIndex,
                                           const std::vector<ScriptApi::Variant>& variables,
                                           std::uint8_t kind, std::int32_t fixedTarget,
                                           QString& name, const char* actionName);
// A 16.16 fraction limited to 0..0x10000 and its 8-bit form.
bool selectLevel(const TriggerEvent& event, const LevelSelector& selector, std::int32_t& fraction,
                 std::uint8_t& byte, const char* actionName);
// Seconds (integers) or 16.16 reals to hundredths; valueName "fade" or "delay".
bool timeFromVariable(const TriggerEvent& event, std::int32_t& hundredths,
                      std::uint16_t variableIndex, const char* valueName, const char* actionName);
std::optional<QString> selectText(std::uint16_t variableIndex,
                                  const std::vector<ScriptApi::Variant>& variables,
                                  const char* actionName, const char* valueName);
// The variable's text, or the composed template read as Latin-1.
std::optional<QString> resolveMessage(const SerialString& message, std::uint16_t variableIndex,
                                      const std::vector<ScriptApi::Variant>& variables,
                                      const char* actionName, const char* valueName);
// The template with its substitutions applied; `printable`, when given, receives a printable
// rendering of every output byte.
void composeMessage(const SerialString& message, const std::vector<ScriptApi::Variant>& variables,
                    QByteArray& output, QString* printable = nullptr);

} // namespace TriggerVariables
