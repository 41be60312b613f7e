// A keypad of a touch interface: its theme-driven display and button text styles and caption
// alignment. It has no elements.
#pragma once

#include "model/interface/interface_control.h"

class InterfaceKeypad : public InterfaceControl
{
public:
    static int staticTypeCode() { return 141; }

    std::int32_t storedInt() const { return m_storedInt; }
    void setStoredInt(std::int32_t value) { m_storedInt = value; }
    bool storedFlag() const { return m_storedFlag; }
    void setStoredFlag(bool flag) { m_storedFlag = flag; }
    std::int32_t displayTextStyle() const { return m_displayTextStyle; }
    void setDisplayTextStyle(std::int32_t style) { m_displayTextStyle = style; }
    std::int32_t buttonTextStyle() const { return m_buttonTextStyle; }
    std::int32_t captionTextHorizontalAlignment() const { return m_captionHorizontal; }
    std::int32_t captionTextVerticalAlignment() const { return m_captionVertical; }

    std::unique_ptr<InterfaceControl> duplicate() const override;
    int controlKind() const override { return 4; }
    void applyTheme(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme) override;
    void accept(InterfaceRenderVisitor& visitor) const override;

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    InterfaceKeypad* clone() const override { return copyOf(*this); }

private:
    std::int32_t m_storedInt = 4;
    bool m_storedFlag = true;
    std::int32_t m_displayTextStyle = 0;
    std::int32_t m_buttonTextStyle = 0;
    std::int32_t m_captionHorizontal = 4;
    std::int32_t m_captionVertical = 128;
};

template <> inline Archive::ArrayId getArrayIdForType<InterfaceKeypad>()
{
    return 26;
}
