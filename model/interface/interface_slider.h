// A slider of a touch interface: its value range and unit by value mode (0 free, 1 0 to 255
// without unit, 2 percent), the element numbers of its increment (element 2) and decrement
// (element 3) and its theme-driven caption and value style.
#pragma once

#include "model/interface/interface_control.h"

class InterfaceSlider : public InterfaceControl
{
public:
    static int staticTypeCode() { return 139; }

    InterfaceSlider();

    bool storedFlag() const { return m_storedFlag; }
    void setStoredFlag(bool flag) { m_storedFlag = flag; }
    std::int32_t valueMode() const { return m_valueMode; }
    // Mode 2 also sets 0 to 100 with the unit "%", mode 1 0 to 255 without unit; other modes
    // change nothing else.
    void setValueMode(std::int32_t mode);
    const QString& unit() const { return m_unit; }
    void setUnit(const QString& unit) { m_unit = unit; }
    std::int32_t minimum() const { return m_minimum; }
    std::int32_t maximum() const { return m_maximum; }
    void setRange(std::int32_t minimum, std::int32_t maximum)
    {
        m_minimum = minimum;
        m_maximum = maximum;
    }
    std::int32_t storedInt() const { return m_storedInt; }
    void setStoredInt(std::int32_t value) { m_storedInt = value; }
    std::uint8_t storedByte() const { return m_storedByte; }
    void setStoredByte(std::uint8_t value) { m_storedByte = value; }
    std::uint8_t incrementNumber() const { return m_incrementNumber; }
    std::uint8_t decrementNumber() const { return m_decrementNumber; }

    std::uint32_t captionFontSize() const { return m_captionFontSize; }
    void setCaptionFontSize(std::uint32_t size) { m_captionFontSize = size; }
    std::uint32_t valueFontSize() const { return m_valueFontSize; }
    bool wordWrap() const { return m_wordWrap; }
    double handleSize() const { return m_handleSize; }
    void setHandleSize(double size) { m_handleSize = size; }
    std::uint32_t spacing() const { return m_spacing; }
    std::int32_t captionTextHorizontalAlignment() const { return m_captionHorizontal; }
    std::int32_t captionTextVerticalAlignment() const { return m_captionVertical; }
    std::int32_t valueTextHorizontalAlignment() const { return m_valueHorizontal; }
    std::int32_t valueTextVerticalAlignment() const { return m_valueVertical; }

    std::unique_ptr<InterfaceControl> duplicate() const override;
    int controlKind() const override { return 2; }
    std::uint8_t elementNumber(int element) const override;
    void setElementNumber(int element, std::uint8_t number) override;
    void applyTheme(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme) override;
    void accept(InterfaceRenderVisitor& visitor) const override;

    // Before version 53 no stored byte (it becomes 0); up to version 82 a percent slider's unit
    // reads as "%"; a free slider whose range and unit match mode 1 or 2 reads as that mode.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    InterfaceSlider* clone() const override { return copyOf(*this); }

private:
    void settleValueMode();

    bool m_storedFlag = false;
    std::int32_t m_valueMode = 2;
    QString m_unit;
    std::int32_t m_minimum = 0;
    std::int32_t m_maximum = 100;
    std::int32_t m_storedInt = 0;
    std::uint8_t m_storedByte = 255;
    std::uint8_t m_incrementNumber = noElementNumber;
    std::uint8_t m_decrementNumber = noElementNumber;
    std::uint32_t m_captionFontSize = 11;
    std::uint32_t m_valueFontSize = 11;
    bool m_wordWrap = false;
    double m_handleSize = 0.2;
    std::uint32_t m_spacing = 6;
    std::int32_t m_captionHorizontal = 4;
    std::int32_t m_captionVertical = 128;
    std::int32_t m_valueHorizontal = 4;
    std::int32_t m_valueVertical = 128;
};

template <> inline Archive::ArrayId getArrayIdForType<InterfaceSlider>()
{
    return 26;
}
