// A control on a page of a touch interface configuration (typed array 26): its rectangle, name,
// stored text and skin name, and the element numbers other objects refer to (255 for none).
// Buttons, sliders, colour pickers, keypads, labels and clocks derive from it; the registry
// makes only those, this base is abstract.
#pragma once

#include "model/interface/themed_interface_object.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>

class InterfaceControl : public Archive::ObjectBase, public ThemedInterfaceObject
{
public:
    static constexpr std::uint8_t noElementNumber = 255;

    static int staticTypeCode() { return 137; }

    // The item type under which skins and theme values of a control kind are filed: kinds 1 to
    // 4 keep their number, 5 (label) gives 6, 6 (clock) gives 7, anything else 0.
    static int itemTypeOfKind(int kind);
    // A size factor per screen class: 'u' 4.7, 'v' 4.0, every other letter 2.5.
    static double screenClassValue(char screenClass);

    std::uint32_t storedId() const { return m_storedId; }
    void setStoredId(std::uint32_t id) { m_storedId = id; }
    const QRect& rect() const { return m_rect; }
    void setRect(const QRect& rect) { m_rect = rect; }
    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    const QString& text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }
    const QString& skinName() const { return m_skinName; }
    void setSkinName(const QString& name) { m_skinName = name; }

    int itemType() const { return itemTypeOfKind(controlKind()); }

    // A copy whose element numbers are reset to 255; otherwise equal to clone().
    virtual std::unique_ptr<InterfaceControl> duplicate() const = 0;
    virtual int controlKind() const = 0;
    // "control" followed by the object id.
    virtual QString defaultName() const;
    // The element number of element `element` (1 press, 2 increment, 3 decrement); 255 when
    // the control has no such element.
    virtual std::uint8_t elementNumber(int element) const;
    // Stores a number in an element the control has; other elements are left alone.
    virtual void setElementNumber(int element, std::uint8_t number);

    // The base part: stored id, rectangle, name, text, skin name.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;

protected:
    InterfaceControl() = default;
    InterfaceControl(const InterfaceControl&) = default;
    InterfaceControl& operator=(const InterfaceControl&) = default;

    // A copy of a control with the object id of a new object.
    template <class T> static T* copyOf(const T& control)
    {
        auto* copy = new T(control);
        copy->id = Archive::INVALID_OBJECT;
        return copy;
    }

    // Word wrap as a bool after archive version 50; before, a byte of 1 gives true, 0 and 2
    // false, any other value leaves it.
    static void readWordWrap(InStream& in, bool& wordWrap);
    // The caption alignments, stored from archive version 79 on.
    static void readAlignments(InStream& in, std::int32_t& horizontal, std::int32_t& vertical);
    static void writeAlignments(OutStream& out, std::int32_t horizontal, std::int32_t vertical);

    template <class T>
    void takeThemeField(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme,
                        const char* key, T& field) const
    {
        ThemedInterfaceObject::takeThemeField(newTheme, oldTheme, itemType(), key, field);
    }

private:
    std::uint32_t m_storedId = Archive::INVALID_OBJECT;
    QRect m_rect;
    QString m_name;
    QString m_text;
    QString m_skinName;
};

template <> inline Archive::ArrayId getArrayIdForType<InterfaceControl>()
{
    return 26;
}
