// The adapter of the intensity, colour-mixing and colour-temperature cards: it speaks in 8-bit
// levels and RGB colours and turns them into colour edits of the Editor (Intensity, Cyan,
// Magenta, Yellow with cyan = 255 - red, and Colour Temperature). The scene editor owns one.
#pragma once

#include "editor/function_value.h"

#include "zelkor_core/rgb_data.h"

#include <QObject>

#include <cstdint>
#include <vector>

class Editor;

class IcmyEditor : public QObject
{
    Q_OBJECT
public:
    enum Editable : std::uint32_t {
        IntensityEditable = 1,
        TemperatureEditable = 2,
        CmyEditable = 4
    };

    explicit IcmyEditor(Editor* editor);
    ~IcmyEditor() override = default;

    static std::int32_t positionFromLevel(std::uint8_t level)
    {
        return (level * 65536 + 127) / 255;
    }
    static std::uint8_t levelFromPosition(std::int32_t position)
    {
        return std::uint8_t((std::int64_t(position) * 255 + 0x8000) >> 16);
    }

    void refreshEditableFunctions();
    void refreshValues();
    // The edits and summaries of the cards are virtual, so a card can be driven by a stand-in.
    virtual void setColour(const RGBData& rgb);
    virtual void setIntensity(std::uint8_t level);
    virtual void setColourTemperature(std::uint8_t level);
    void setOption(std::int32_t option);
    void setColourValue(const ColourValue& value);
    // Releases Intensity, Cyan, Magenta, Yellow and Colour Temperature.
    virtual void clear();

    std::uint32_t editable() const { return m_editable; }
    std::int32_t intensityRange() const { return m_intensityRange; }
    std::int32_t temperatureRange() const { return m_temperatureRange; }
    virtual const TriState<std::uint8_t>& intensity() const { return m_intensity; }
    const TriState<std::int32_t>& option() const { return m_option; }
    virtual const TriState<std::uint8_t>& temperature() const { return m_temperature; }
    virtual const std::vector<RGBData>& colours() const { return m_colours; }

signals:
    void editableFunctionsChanged();
    void valuesChanged();

private:
    ColourValue baseValue() const;
    void send(const ColourValue& value);

    Editor* m_editor;
    std::uint32_t m_editable = 0;
    std::int32_t m_intensityRange = -1;
    std::int32_t m_temperatureRange = -1;
    std::int32_t m_cyanRange = -1;
    std::int32_t m_magentaRange = -1;
    std::int32_t m_yellowRange = -1;
    TriState<std::uint8_t> m_intensity;
    TriState<std::int32_t> m_option;
    TriState<std::uint8_t> m_temperature;
    std::vector<RGBData> m_colours;
};
