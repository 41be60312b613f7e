// An IcmyEditor stand-in for the colour cards and swatch providers: it records every edit the
// widgets send and answers with summaries the test sets (show), over an Editor with no project.
// Setting a colour may answer with a new colour list, as the real adapter does.
#pragma once

#include "editor/editor.h"
#include "editor/icmy_editor.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class RecordingIcmyEditor : public IcmyEditor
{
public:
    RecordingIcmyEditor() : IcmyEditor(&m_editor) {}

    void setColour(const RGBData& rgb) override
    {
        colourCalls.push_back(rgb);
        if (echo)
            show(m_intensity, {*echo});
    }
    void setIntensity(std::uint8_t level) override { intensityCalls.push_back(level); }
    void setColourTemperature(std::uint8_t level) override { temperatureCalls.push_back(level); }
    void clear() override { ++clearCalls; }
    const TriState<std::uint8_t>& intensity() const override { return m_intensity; }
    const std::vector<RGBData>& colours() const override { return m_colours; }
    const TriState<std::uint8_t>& temperature() const override { return m_temperature; }

    // Makes these the selection's summaries and tells the cards.
    void show(TriState<std::uint8_t> intensity, std::vector<RGBData> colours)
    {
        m_intensity = intensity;
        m_colours = std::move(colours);
        emit valuesChanged();
    }
    void showTemperature(TriState<std::uint8_t> temperature)
    {
        m_temperature = temperature;
        emit valuesChanged();
    }
    static TriState<std::uint8_t> level(std::int32_t state, std::uint8_t value = 0)
    {
        TriState<std::uint8_t> t;
        t.state = state;
        t.value = value;
        return t;
    }

    std::vector<RGBData> colourCalls;
    std::vector<std::uint8_t> intensityCalls;
    std::vector<std::uint8_t> temperatureCalls;
    int clearCalls = 0;
    // The selection's colour after a setColour, when set.
    std::optional<RGBData> echo;

private:
    Editor m_editor{nullptr, {}};
    TriState<std::uint8_t> m_intensity;
    TriState<std::uint8_t> m_temperature;
    std::vector<RGBData> m_colours;
};
