// A clock of a touch interface: its theme-driven caption font size, spacing and alignment. It
// has no elements.
#pragma once

#include "model/interface/interface_control.h"

class InterfaceClock : public InterfaceControl
{
public:
    static int staticTypeCode() { return 143; }

    std::int32_t storedMode() const { return m_storedMode; }
    void setStoredMode(std::int32_t mode) { m_storedMode = mode; }
    std::uint32_t captionFontSize() const { return m_captionFontSize; }
    std::uint32_t spacing() const { return m_spacing; }
    std::int32_t captionTextHorizontalAlignment() const { return m_captionHorizontal; }
    std::int32_t captionTextVerticalAlignment() const { return m_captionVertical; }

    std::unique_ptr<InterfaceControl> duplicate() const override;
    int controlKind() const override { return 6; }
    void applyTheme(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme) override;
    void accept(InterfaceRenderVisitor& visitor) const override;

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    InterfaceClock* clone() const override { return copyOf(*this); }

private:
    std::int32_t m_storedMode = 0;
    std::uint32_t m_captionFontSize = 11;
    std::uint32_t m_spacing = 6;
    std::int32_t m_captionHorizontal = 4;
    std::int32_t m_captionVertical = 128;
};

template <> inline Archive::ArrayId getArrayIdForType<InterfaceClock>()
{
    return 26;
}
