#include "editor/icmy_editor.h"

#include "editor/editor.h"

#include <algorithm>
#include <bitset>

IcmyEditor::IcmyEditor(Editor* editor) : QObject(nullptr), m_editor(editor) {}

void IcmyEditor::refreshEditableFunctions()
{
    std::uint32_t mask = 0;
    if (m_editor->selectedDmx().any())
        mask = 0x1 | 0x4;
    else if (m_editor->selectedDali().any())
        mask = 0x100;
    std::bitset<64> ids;
    m_editor->functionIdsForKinds(mask, ids);
    m_editable = (ids.test(0) ? IntensityEditable : 0) |
                 (ids.test(1) && ids.test(2) && ids.test(3) ? CmyEditable : 0) |
                 (ids.test(4) ? TemperatureEditable : 0);
    const auto rangeOf = [this](std::int32_t id, bool editable) {
        if (!editable)
            return -1;
        std::vector<FunctionRange> ranges;
        m_editor->functionRanges(id, ranges);
        return Editor::defaultRangeIndex(ranges);
    };
    m_intensityRange = rangeOf(0, m_editable & IntensityEditable);
    m_cyanRange = rangeOf(1, m_editable & CmyEditable);
    m_magentaRange = rangeOf(2, m_editable & CmyEditable);
    m_yellowRange = rangeOf(3, m_editable & CmyEditable);
    m_temperatureRange = rangeOf(4, m_editable & TemperatureEditable);
    emit editableFunctionsChanged();
}

void IcmyEditor::refreshValues()
{
    std::vector<ColourValue> list;
    m_editor->distinctColourValues(list, m_editable & IntensityEditable);
    m_colours.clear();
    m_intensity = {};
    m_option = {};
    m_temperature = {};
    for (const ColourValue& cv : list) {
        const auto& v = cv.functions;
        if (v[1].rangeIndex != -1 && v[2].rangeIndex != -1 && v[3].rangeIndex != -1) {
            std::array<std::int64_t, 3> channels{{255 - levelFromPosition(v[1].position),
                                                  255 - levelFromPosition(v[2].position),
                                                  255 - levelFromPosition(v[3].position)}};
            if (v[0].rangeIndex != -1)
                for (std::int64_t& channel : channels)
                    channel = (v[0].position * channel + 0x8000) / 65536;
            const std::uint8_t temperature =
                v[4].rangeIndex != -1 ? levelFromPosition(v[4].position) : 128;
            m_colours.push_back(RGBData(std::uint8_t(channels[0]), std::uint8_t(channels[1]),
                                        std::uint8_t(channels[2]), 255, temperature, 31));
        }
        if (v[0].rangeIndex != -1)
            m_intensity.take(levelFromPosition(v[0].position));
        if (v[4].rangeIndex != -1)
            m_temperature.take(levelFromPosition(v[4].position));
        m_option.take(v[0].rangeIndex != -1 ? v[0].option : v[1].option);
    }
    emit valuesChanged();
}

ColourValue IcmyEditor::baseValue() const
{
    ColourValue value;
    if (m_editable & IntensityEditable)
        value.functions[0].rangeIndex = m_intensityRange;
    if (m_editable & CmyEditable) {
        value.functions[1].rangeIndex = m_cyanRange;
        value.functions[2].rangeIndex = m_magentaRange;
        value.functions[3].rangeIndex = m_yellowRange;
    }
    if (m_editable & TemperatureEditable)
        value.functions[4].rangeIndex = m_temperatureRange;
    return value;
}

void IcmyEditor::send(const ColourValue& value)
{
    m_editor->setColour(value, m_editable & CmyEditable, m_editable & TemperatureEditable);
}

void IcmyEditor::setColour(const RGBData& rgb)
{
    ColourValue value = baseValue();
    std::int64_t r = rgb.red, g = rgb.green, b = rgb.blue;
    if (m_editable & IntensityEditable) {
        const std::int64_t m = std::max({r, g, b});
        const std::int64_t i = (m * 65536 + 128) / 255;
        value.functions[0].position = std::int32_t(i);
        if (m != 0)
            for (std::int64_t* channel : {&r, &g, &b})
                *channel = ((*channel * 65536 + (i + 1) / 2) / i) & 0xFF;
    }
    value.functions[1].position = positionFromLevel(std::uint8_t(255 - r));
    value.functions[2].position = positionFromLevel(std::uint8_t(255 - g));
    value.functions[3].position = positionFromLevel(std::uint8_t(255 - b));
    send(value);
}

void IcmyEditor::setIntensity(std::uint8_t level)
{
    ColourValue value = baseValue();
    value.functions[0].position = positionFromLevel(level);
    send(value);
}

void IcmyEditor::setColourTemperature(std::uint8_t level)
{
    ColourValue value = baseValue();
    value.functions[4].position = positionFromLevel(level);
    send(value);
}

void IcmyEditor::setOption(std::int32_t option)
{
    ColourValue value = baseValue();
    for (std::size_t i = 0; i < 4; ++i)
        value.functions[i].option = option;
    send(value);
}

void IcmyEditor::setColourValue(const ColourValue& value)
{
    send(value);
}

void IcmyEditor::clear()
{
    m_editor->releaseFunctions({0, 1, 2, 3, 4});
}
