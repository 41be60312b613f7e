// A push button of a touch interface: the object it refers to, a behaviour (0 to 7) that
// selects which parameters it carries, the element number of its press (element 1) and its
// theme-driven caption style. Parameters exist only for their behaviours: an id for 3, a mode
// and a value for 1, 2, 3 and 7, a level (0 to 100) for 6; asked for another behaviour they
// answer -1 (the mode 0) and setting them does nothing.
#pragma once

#include "model/interface/interface_control.h"

#include <optional>

class InterfaceButton : public InterfaceControl
{
public:
    static int staticTypeCode() { return 138; }

    std::uint32_t referencedObjectId() const { return m_referencedObjectId; }
    void setReferencedObjectId(std::uint32_t id) { m_referencedObjectId = id; }
    std::uint8_t storedByte() const { return m_storedByte; }
    void setStoredByte(std::uint8_t value) { m_storedByte = value; }
    std::uint32_t storedValueA() const { return m_storedValueA; }
    void setStoredValueA(std::uint32_t value) { m_storedValueA = value; }
    std::uint32_t storedValueB() const { return m_storedValueB; }
    void setStoredValueB(std::uint32_t value) { m_storedValueB = value; }

    std::int32_t behaviour() const { return m_behaviour; }
    // Stores the behaviour and gives a behaviour that gains parameters their starting values:
    // mode 2 and value 200 for 1 and 3 (3 also the id -1), mode 1 and value 200 for 2 and 7,
    // level 100 for 6. Mode and value carry over between behaviours that have them.
    void setBehaviour(std::int32_t behaviour);
    std::uint32_t parameterId() const;
    void setParameterId(std::uint32_t id);
    std::int32_t parameterMode() const;
    void setParameterMode(std::int32_t mode);
    std::uint32_t parameterValue() const;
    void setParameterValue(std::uint32_t value);
    int parameterLevel() const;
    void setParameterLevel(std::uint8_t level);

    std::uint8_t pressNumber() const { return m_pressNumber; }
    std::uint32_t fontSize() const { return m_fontSize; }
    void setFontSize(std::uint32_t size) { m_fontSize = size; }
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wrap) { m_wordWrap = wrap; }
    std::int32_t captionTextHorizontalAlignment() const { return m_captionHorizontal; }
    std::int32_t captionTextVerticalAlignment() const { return m_captionVertical; }
    void setCaptionTextAlignment(std::int32_t horizontal, std::int32_t vertical)
    {
        m_captionHorizontal = horizontal;
        m_captionVertical = vertical;
    }

    std::unique_ptr<InterfaceControl> duplicate() const override;
    int controlKind() const override { return 1; }
    std::uint8_t elementNumber(int element) const override;
    void setElementNumber(int element, std::uint8_t number) override;
    // "fontSize", the two caption alignments, "wordWrap".
    void applyTheme(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme) override;
    void accept(InterfaceRenderVisitor& visitor) const override;

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    InterfaceButton* clone() const override { return copyOf(*this); }

private:
    static bool hasModeAndValue(std::int32_t behaviour);

    std::uint32_t m_referencedObjectId = Archive::INVALID_OBJECT;
    std::uint8_t m_storedByte = 0;
    std::uint32_t m_storedValueA = 500;
    std::uint32_t m_storedValueB = 200;
    std::int32_t m_behaviour = 0;
    std::optional<std::uint32_t> m_parameterId;
    std::optional<std::uint8_t> m_parameterLevel;
    std::optional<std::int32_t> m_parameterMode;
    std::optional<std::uint32_t> m_parameterValue;
    std::uint8_t m_pressNumber = noElementNumber;
    std::uint32_t m_fontSize = 16;
    bool m_wordWrap = false;
    std::int32_t m_captionHorizontal = 4;
    std::int32_t m_captionVertical = 128;
};

template <> inline Archive::ArrayId getArrayIdForType<InterfaceButton>()
{
    return 26;
}
