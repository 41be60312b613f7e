// The DALI actions of triggers: the stored command, with its address, level or scene, colour
// values and fade time replaced by captured variables where the action names them, goes to live
// output when that is on and its mask admits the address. The stored action is never changed;
// the work is done on a copy of its command.
#include "io/trigger_action_handlers.h"
#include "io/trigger_manager.h"

#include "io/dali_value_binding.h"
#include "io/trigger_event.h"

#include "model/trigger_action_data.h"

#include "output/output_live.h"
#include "output/output_live_mask.h"

#include "protocols/dali_dimming_curve.h"
#include "protocols/dali_macro.h"

#include "script/lua/script_log_levels.h"

#include "zelkor_core/logging.h"

namespace {

constexpr std::uint16_t noDaliVariable = 0xFFFF;

enum DaliMaskBit : std::uint8_t {
    RedBit = 0x01,
    GreenBit = 0x02,
    BlueBit = 0x04,
    LevelBit = 0x08,
    TemperatureBit = 0x10,
    WhiteBit = 0x20,
    AmberBit = 0x40,
    XyBit = 0x80
};

template <typename... Args> void daliLine(const char* format, Args... args)
{
    gDebugLog(ScriptApi::triggerLogCategory, ScriptApi::normalLogLevel, format, args...);
}

DaliValueBinding::Validator upTo(std::uint32_t highest)
{
    return [highest](std::uint32_t value) { return value <= highest; };
}

// A captured 255 means full output, which DALI sends as 254.
std::uint8_t arcLevel(int value)
{
    return static_cast<std::uint8_t>(value == 255 ? 254 : value);
}

// The working command's values from the captured variables, kept together for one call.
class DaliCommandBuilder
{
public:
    DaliCommandBuilder(const TriggerEvent& event, const TriggerActionData& data, DaliMacro& command,
                       const char* name)
        : m_event(event), m_data(data), m_command(command), m_name(name)
    {
    }

    bool address()
    {
        const std::uint8_t kind = m_command.address() >> 6;
        if (m_data.daliAddressVariable == noDaliVariable || (kind != 1 && kind != 2))
            return true;
        const char* what = kind == 1 ? "ballast" : "group";
        if (m_data.daliAddressVariable >= m_event.variables.size()) {
            daliLine("ACTION DALI %s: Couldn't select %s - insufficient captured variables", m_name,
                     what);
            return false;
        }
        std::int32_t value = 0;
        const char* error = nullptr;
        if (!m_event.variables[m_data.daliAddressVariable].toInt(value, &error)) {
            daliLine("ACTION DALI %s: Variable type unsuitable for %s (%s)", m_name, what,
                     error ? error : "");
            return false;
        }
        if (kind == 1) {
            if (value < 1 || value > 64) {
                daliLine("ACTION DALI %s: Captured variable (%d) is not a valid DALI ballast",
                         m_name, value);
                return false;
            }
            m_command.setAddress(static_cast<std::uint8_t>(0x40 | (value - 1)));
            return true;
        }
        if (value < 0 || value > 15) {
            daliLine("ACTION DALI %s: Captured variable (%d) is not a valid DALI group", m_name,
                     value);
            return false;
        }
        m_command.setAddress(static_cast<std::uint8_t>(0x80 | value));
        return true;
    }

    bool scene()
    {
        DaliValueBinding binding = make();
        binding.configure(
            m_data.daliLevelVariable, upTo(15), {},
            [this](int value) { m_command.setDaliScene(static_cast<std::uint8_t>(value)); },
            "scene", 0);
        return binding.applyCapturedVariable();
    }

    bool fadeTime()
    {
        DaliValueBinding binding = make();
        binding.configure(
            m_data.daliFadeTimeVariable, upTo(15), {},
            [this](int value) { m_command.setDaliTiming(static_cast<std::uint8_t>(value)); },
            "fade time", 0);
        return binding.applyCapturedVariable();
    }

    bool levelSteps()
    {
        const bool level = byteBinding(m_data.daliLevelVariable, "intensity", LevelBit,
                                       [](DaliMacro& c, std::uint8_t v) { c.setLevel(v); });
        if (m_command.curve() != 0)
            m_command.setLevel(Dali::convertLevel(m_command.level(), m_command.curve()));
        return colour() && level;
    }

private:
    using ByteStore = void (*)(DaliMacro&, std::uint8_t);

    DaliValueBinding make(std::int32_t unsetValue = 255)
    {
        return DaliValueBinding(m_event.variables, m_command, m_data.daliValueMask, m_name,
                                unsetValue);
    }

    bool byteBinding(std::uint32_t slot, const char* valueName, std::uint8_t maskBit,
                     ByteStore store)
    {
        DaliValueBinding binding = make();
        binding.configure(
            slot, upTo(255),
            [store](DaliMacro& c, std::int32_t v) { store(c, static_cast<std::uint8_t>(v)); },
            [this, store](int value) { store(m_command, arcLevel(value)); }, valueName, maskBit);
        return binding.applyCapturedVariable();
    }

    bool coordinate(std::uint32_t slot, const char* valueName, bool x)
    {
        DaliValueBinding binding = make();
        binding.configure(
            slot, upTo(65535), {},
            [this, x](int value) {
                if (x)
                    m_command.setX(static_cast<std::uint16_t>(value));
                else
                    m_command.setY(static_cast<std::uint16_t>(value));
            },
            valueName, 0);
        return binding.applyCapturedVariable();
    }

    bool colour()
    {
        const std::uint8_t mask = m_data.daliValueMask;
        switch (m_command.kind()) {
        case DaliMacro::SetRgbwaColour: {
            bool ok = byteBinding(m_data.daliRedVariable, "red colour", RedBit,
                                  [](DaliMacro& c, std::uint8_t v) { c.setRed(v); });
            ok = byteBinding(m_data.daliGreenVariable, "green colour", GreenBit,
                             [](DaliMacro& c, std::uint8_t v) { c.setGreen(v); }) &&
                 ok;
            ok = byteBinding(m_data.daliBlueVariable, "blue colour", BlueBit,
                             [](DaliMacro& c, std::uint8_t v) { c.setBlue(v); }) &&
                 ok;
            ok = byteBinding(m_data.daliWhiteVariable, "white colour", WhiteBit,
                             [](DaliMacro& c, std::uint8_t v) { c.setWhite(v); }) &&
                 ok;
            ok = byteBinding(m_data.daliAmberVariable, "amber colour", AmberBit,
                             [](DaliMacro& c, std::uint8_t v) { c.setAmber(v); }) &&
                 ok;
            return ok;
        }
        case DaliMacro::SetColourTemperature:
            if (m_command.form() == 0)
                return byteBinding(m_data.daliRedVariable, "temperature", TemperatureBit,
                                   [](DaliMacro& c, std::uint8_t v) { c.setTemperature(v); });
            if (m_command.form() == 1) {
                DaliValueBinding binding = make(1000001);
                binding.configure(
                    m_data.daliRedVariable, [](std::uint32_t v) { return v >= 15 && v <= 1000000; },
                    [](DaliMacro& c, std::int32_t v) {
                        c.setTemperature32(static_cast<std::uint32_t>(v));
                    },
                    [this](int value) {
                        m_command.setTemperature32(static_cast<std::uint32_t>(value));
                    },
                    "temperature", TemperatureBit);
                return binding.applyCapturedVariable();
            }
            return true;
        case DaliMacro::SetXyColour:
            if ((mask & (RedBit | GreenBit | BlueBit)) != 0) {
                // Every one of the three is applied whatever the individual bits say.
                bool ok = byteBinding(m_data.daliRedVariable, "red colour", 0,
                                      [](DaliMacro& c, std::uint8_t v) { c.setRed(v); });
                ok = byteBinding(m_data.daliGreenVariable, "green colour", 0,
                                 [](DaliMacro& c, std::uint8_t v) { c.setGreen(v); }) &&
                     ok;
                ok = byteBinding(m_data.daliBlueVariable, "blue colour", 0,
                                 [](DaliMacro& c, std::uint8_t v) { c.setBlue(v); }) &&
                     ok;
                setXyFromRgb();
                return ok;
            }
            if ((mask & XyBit) != 0) {
                const bool x = coordinate(m_data.daliXVariable, "X value", true);
                const bool y = coordinate(m_data.daliYVariable, "Y value", false);
                return x && y;
            }
            m_command.setX(255);
            m_command.setY(255);
            return true;
        default:
            return true;
        }
    }

    // sRGB primaries with a D65 white, without gamma correction, in single precision.
    void setXyFromRgb()
    {
        const float r = m_command.red() / 255.0f;
        const float g = m_command.green() / 255.0f;
        const float b = m_command.blue() / 255.0f;
        const float x = 0.4124f * r + 0.3576f * g + 0.1805f * b;
        const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
        const float z = 0.0193f * r + 0.1192f * g + 0.9505f * b;
        const float sum = x + y + z;
        if (sum == 0.0f) {
            m_command.setX(0);
            m_command.setY(0);
            return;
        }
        m_command.setX(static_cast<std::uint16_t>(65535.0f * x / sum));
        m_command.setY(static_cast<std::uint16_t>(65535.0f * y / sum));
    }

    const TriggerEvent& m_event;
    const TriggerActionData& m_data;
    DaliMacro& m_command;
    const char* m_name;
};

} // namespace

const char* TriggerActions::daliActionName(std::int32_t type)
{
    switch (type) {
    case ACTION_SET_DALI_LEVEL:
        return "Set Level";
    case ACTION_RECALL_DALI_SCENE:
        return "Recall Scene";
    case ACTION_DALI_COMMAND:
        return "Command";
    case ACTION_START_DALI_EMERGENCY_TEST:
        return "Start Emergency Test";
    case ACTION_STOP_DALI_EMERGENCY_TEST:
        return "Stop Emergency Test";
    case ACTION_DALI2_SET_FEEDBACK:
        return "Dali2 Set Feedback";
    default:
        return "";
    }
}

void TriggerManager::doDaliAction(const TriggerEvent& event, TriggerActionType type,
                                  const TriggerActionData& data)
{
    const char* name = TriggerActions::daliActionName(type);
    DaliMacro command = data.dali;
    DaliCommandBuilder builder(event, data, command, name);
    if (!builder.address())
        return;
    if (type == ACTION_RECALL_DALI_SCENE && !builder.scene())
        return;
    if (type == ACTION_SET_DALI_LEVEL && !builder.levelSteps())
        return;
    if (!builder.fadeTime())
        return;
    if (!OutputLive::isActive())
        return;
    const OutputLiveMask::Mask& mask = OutputLiveMask::instance().daliMask(command.interface());
    const std::size_t bit = command.address() & 63u;
    if (bit < mask.size() && mask.test(bit))
        OutputLive::postDaliOutput(command);
}
