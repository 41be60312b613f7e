#include "io/trigger_variables.h"

#include "io/trigger_event.h"

#include "model/fixture.h"
#include "model/group.h"
#include "model/serial_string.h"

#include "components/lx_engine/playback/playback_api.h"

#include "script/lua/script_log_levels.h"

#include "archive/const_object_ptr.h"
#include "archive/name_tables.h"

#include "zelkor_core/logging.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace TriggerVariables {

namespace {

constexpr std::uint16_t unlimitedText = 0xFFFF;

template <typename... Args> void actionLine(const char* format, Args... args)
{
    gDebugLog(ScriptApi::triggerLogCategory, ScriptApi::normalLogLevel, format, args...);
}

const char* errorOf(const char* error)
{
    return error ? error : "";
}

std::optional<SelectedTarget> groupTarget(std::uint32_t groupId, QString& name)
{
    const auto group = Archive::ConstObjectPtr<Group>::find(groupId);
    if (!group)
        return std::nullopt;
    name = group->getUserName();
    if (name.isEmpty())
        name = QCoreApplication::translate("QObject", "Group") + QLatin1Char(' ') +
               QString::number(group->userId().number());
    return SelectedTarget{GroupTarget, groupId};
}

void appendPrintable(QString& printable, std::uint8_t byte)
{
    switch (byte) {
    case 0:
        printable += QStringLiteral("\\0");
        return;
    case '\t':
        printable += QStringLiteral("\\t");
        return;
    case '\n':
        printable += QStringLiteral("\\n");
        return;
    case '\r':
        printable += QStringLiteral("\\r");
        return;
    case '%':
        printable += QStringLiteral("%%");
        return;
    default:
        break;
    }
    if (byte >= 32 && byte <= 126)
        printable += QLatin1Char(static_cast<char>(byte));
    else
        printable += QStringLiteral("'\\%1'").arg(static_cast<int>(static_cast<std::int8_t>(byte)));
}

// Emits the number formatted as "%0<length>" with the conversion, within 16 bytes; a field of
// no width, or wider than the text that fits, emits nothing. Answers the bytes it replaced.
std::size_t emitNumber(QByteArray& out, std::uint32_t value, std::uint16_t length, char conversion)
{
    if (length == 0)
        return 0;
    char format[8] = {'%', '0', '*', conversion, 0};
    char text[16];
    const int full = std::snprintf(text, sizeof(text), format, static_cast<int>(length), value);
    const std::size_t written = full < 0 ? 0 : std::min<std::size_t>(full, sizeof(text) - 1);
    if (length > written)
        return 0;
    out.append(text + written - length, static_cast<int>(length));
    return length;
}

} // namespace

std::optional<SelectedTarget> selectTarget(std::uint16_t variableIndex,
                                           const std::vector<ScriptApi::Variant>& variables,
                                           std::uint8_t kind, std::int32_t fixedTarget,
                                           QString& name, const char* actionName)
{
    std::int32_t value = fixedTarget;
    if (variableIndex != fixedValue) {
        if (variableIndex >= variables.size()) {
            actionLine("ACTION %s: Insufficient captured variables to set value", actionName);
            return std::nullopt;
        }
        const char* error = nullptr;
        if (!variables[variableIndex].toInt(value, &error)) {
            actionLine("ACTION %s: Variable type unsuitable for target (%s)", actionName,
                       errorOf(error));
            return std::nullopt;
        }
    }
    switch (kind) {
    case 0: {
        const std::int32_t id = PlaybackAPI::getFixtureIndex(static_cast<std::uint32_t>(value));
        if (id < 0) {
            actionLine("ACTION %s: Captured variable (%d) does not correspond to a fixture number",
                       actionName, value);
            return std::nullopt;
        }
        const auto fixture = Archive::ConstObjectPtr<Fixture>::find(static_cast<std::uint32_t>(id));
        if (!fixture)
            return std::nullopt;
        name = fixture->getUserName();
        return SelectedTarget{FixtureTarget, static_cast<std::uint32_t>(id)};
    }
    case 2: {
        const std::int32_t id = PlaybackAPI::getGroupIndex(static_cast<std::uint32_t>(value));
        if (id < 0) {
            actionLine("ACTION %s: Captured variable (%d) does not correspond to a group number",
                       actionName, value);
            return std::nullopt;
        }
        return groupTarget(static_cast<std::uint32_t>(id), name);
    }
    case 3:
        return groupTarget(static_cast<std::uint32_t>(value), name);
    case 4: {
        const std::uint8_t target = static_cast<std::uint8_t>(value & 0xFF);
        if (target >= 8 && target != 255)
            return std::nullopt;
        name = Archive::contentTargetName(target);
        return SelectedTarget{ContentTarget, target};
    }
    default:
        return std::nullopt;
    }
}

bool selectLevel(const TriggerEvent& event, const LevelSelector& selector, std::int32_t& fraction,
                 std::uint8_t& byte, const char* actionName)
{
    if (selector.level != 255) {
        fraction = static_cast<std::int32_t>(selector.level) * 65536 / 100;
        byte = static_cast<std::uint8_t>(selector.level * 255 / 100);
        return true;
    }
    if (selector.variable >= event.variables.size()) {
        actionLine("ACTION %s: Couldn't find level - insufficient captured variables", actionName);
        return false;
    }
    const char* error = nullptr;
    std::int32_t value = 0;
    if (!event.variables[selector.variable].toFraction(value, &error)) {
        actionLine("ACTION %s: Variable type unsuitable for level (%s)", actionName,
                   errorOf(error));
        return false;
    }
    fraction = std::clamp<std::int32_t>(value, 0, 0x10000);
    byte = static_cast<std::uint8_t>((static_cast<std::int64_t>(fraction) * 255 + 0x8000) >> 16);
    return true;
}

bool timeFromVariable(const TriggerEvent& event, std::int32_t& hundredths,
                      std::uint16_t variableIndex, const char* valueName, const char* actionName)
{
    if (variableIndex >= event.variables.size()) {
        actionLine("ACTION %s: Couldn't find %s time - insufficient captured variables", actionName,
                   valueName);
        return false;
    }
    const ScriptApi::Variant& variable = event.variables[variableIndex];
    std::int32_t value = 0;
    if (variable.isInt() && variable.toInt(value)) {
        hundredths = value * 100;
        return true;
    }
    const char* error = nullptr;
    if (variable.toReal(value, &error) && value < 0)
        error = "Value out of range";
    else if (error == nullptr) {
        hundredths =
            static_cast<std::int32_t>(((static_cast<std::int64_t>(value) / 512) * 100) >> 7);
        return true;
    }
    actionLine("ACTION %s: Variable type unsuitable for %s time (%s)", actionName, valueName,
               errorOf(error));
    return false;
}

std::optional<QString> selectText(std::uint16_t variableIndex,
                                  const std::vector<ScriptApi::Variant>& variables,
                                  const char* actionName, const char* valueName)
{
    if (variableIndex >= variables.size()) {
        actionLine("ACTION %s: Insufficient captured variables to set %s", actionName, valueName);
        return std::nullopt;
    }
    const char* text = nullptr;
    const char* error = nullptr;
    if (!variables[variableIndex].toString(text, &error)) {
        actionLine("ACTION %s: Variable type unsuitable for setting %s (%s)", actionName, valueName,
                   errorOf(error));
        return std::nullopt;
    }
    return QString::fromUtf8(text ? text : "");
}

std::optional<QString> resolveMessage(const SerialString& message, std::uint16_t variableIndex,
                                      const std::vector<ScriptApi::Variant>& variables,
                                      const char* actionName, const char* valueName)
{
    if (variableIndex != fixedValue)
        return selectText(variableIndex, variables, actionName, valueName);
    QByteArray bytes;
    composeMessage(message, variables, bytes);
    return QString::fromLatin1(bytes);
}

void composeMessage(const SerialString& message, const std::vector<ScriptApi::Variant>& variables,
                    QByteArray& output, QString* printable)
{
    output.clear();
    const std::vector<std::uint8_t>& bytes = message.bytes;
    const auto& substitutions = message.wildcards;
    std::size_t p = 0;
    std::size_t s = 0;
    std::size_t next = 0;
    while (p < bytes.size()) {
        // A substitution that an earlier one passed over can no longer apply.
        while (s < substitutions.size() && substitutions[s].position < p)
            ++s;
        if (s >= substitutions.size() || substitutions[s].position != p) {
            output.append(static_cast<char>(bytes[p]));
            ++p;
            continue;
        }
        const TriggerWildcard& w = substitutions[s++];
        const std::size_t i = w.extra == fixedValue ? next : w.extra;
        if (i >= variables.size())
            continue;
        next = i + 1;
        const ScriptApi::Variant& variable = variables[i];
        std::int32_t value = 0;
        const char* text = nullptr;
        switch (w.kind) {
        case 0:
            if (!variable.toInt(value)) {
                p += w.length;
                break;
            }
            for (int k = std::min<int>(w.length, 4) - 1; k >= 0; --k)
                output.append(
                    static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * k)) & 0xFF));
            p += std::min<std::size_t>(w.length, 4);
            break;
        case 1:
        case 2:
        case 4:
            if (!variable.toInt(value)) {
                p += w.length;
                break;
            }
            p += emitNumber(output, static_cast<std::uint32_t>(value), w.length,
                            w.kind == 1   ? 'u'
                            : w.kind == 2 ? 'x'
                                          : 'X');
            break;
        case 3: {
            if (!variable.toString(text) || !text) {
                p += w.length == unlimitedText ? 1 : w.length;
                break;
            }
            const std::size_t length = std::strlen(text);
            if (w.length == unlimitedText) {
                output.append(text, static_cast<int>(length));
                p += 1;
            } else {
                const std::size_t k = std::min<std::size_t>(length, w.length);
                output.append(text, static_cast<int>(k));
                p += k;
            }
            break;
        }
        default:
            break;
        }
    }
    if (printable) {
        printable->clear();
        for (const char byte : output)
            appendPrintable(*printable, static_cast<std::uint8_t>(byte));
    }
}

} // namespace TriggerVariables
