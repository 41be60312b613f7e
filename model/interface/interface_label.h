// A text label of a touch interface: its theme-driven font size, word wrap and alignment. It
// has no elements.
#pragma once

#include "model/interface/interface_control.h"

class InterfaceLabel : public InterfaceControl
{
public:
    static int staticTypeCode() { return 142; }

    std::uint32_t fontSize() const { return m_fontSize; }
    void setFontSize(std::uint32_t size) { m_fontSize = size; }
    bool wordWrap() const { return m_wordWrap; }
    std::int32_t captionTextHorizontalAlignment() const { return m_captionHorizontal; }
    std::int32_t captionTextVerticalAlignment() const { return m_captionVertical; }

    std::unique_ptr<InterfaceControl> duplicate() const override;
    int controlKind() const override { return 5; }
    void applyTheme(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme) override;
    void accept(InterfaceRenderVisitor& visitor) const override;

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    InterfaceLabel* clone() const override { return copyOf(*this); }

private:
    std::uint32_t m_fontSize = 16;
    bool m_wordWrap = false;
    std::int32_t m_captionHorizontal = 4;
    std::int32_t m_captionVertical = 128;
};

template <> inline Archive::ArrayId getArrayIdForType<InterfaceLabel>()
{
    return 26;
}
