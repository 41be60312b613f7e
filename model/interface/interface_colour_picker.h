// A colour picker of a touch interface: a colour text (default "#ffffff") and its theme-driven
// caption style. It has no elements.
#pragma once

#include "model/interface/interface_control.h"

class InterfaceColourPicker : public InterfaceControl
{
public:
    static int staticTypeCode() { return 140; }

    InterfaceColourPicker();

    const QString& storedText() const { return m_storedText; }
    void setStoredText(const QString& text) { m_storedText = text; }
    const QString& colour() const { return m_colour; }
    void setColour(const QString& colour) { m_colour = colour; }
    std::uint32_t captionFontSize() const { return m_captionFontSize; }
    bool wordWrap() const { return m_wordWrap; }
    std::uint32_t spacing() const { return m_spacing; }
    std::int32_t captionTextHorizontalAlignment() const { return m_captionHorizontal; }
    std::int32_t captionTextVerticalAlignment() const { return m_captionVertical; }

    std::unique_ptr<InterfaceControl> duplicate() const override;
    int controlKind() const override { return 3; }
    void applyTheme(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme) override;
    void accept(InterfaceRenderVisitor& visitor) const override;

    // The colour is stored after archive version 52.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    InterfaceColourPicker* clone() const override { return copyOf(*this); }

private:
    QString m_storedText;
    QString m_colour;
    std::uint32_t m_captionFontSize = 11;
    bool m_wordWrap = false;
    std::uint32_t m_spacing = 6;
    std::int32_t m_captionHorizontal = 4;
    std::int32_t m_captionVertical = 128;
};

template <> inline Archive::ArrayId getArrayIdForType<InterfaceColourPicker>()
{
    return 26;
}
