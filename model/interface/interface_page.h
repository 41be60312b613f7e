// A page of a touch interface configuration: its number and name, background, the controls it
// shows in order, the page switcher it shows (or its own navigation buttons) and the
// configuration that owns it. Kept in typed array 24.
#pragma once

#include "model/interface/navigation_buttons.h"
#include "model/interface/themed_interface_object.h"

#include "scheduling/gradient.h"
#include "scheduling/user_object_id.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QString>

#include <cstdint>
#include <vector>

class InterfacePage : public Archive::ObjectBase, public ThemedInterfaceObject
{
public:
    using ControlIds = std::vector<std::uint32_t>;

    static int staticTypeCode() { return 145; }

    // The page's name, or "Page %1" with its number when the name is empty (then `defaulted`
    // is set, else cleared). Empty for -1 (the flag untouched) and for an id of the default
    // database that names no page.
    static QString displayName(std::uint32_t pageId, bool* defaulted = nullptr);

    const UserObjectId& userObjectId() const { return m_userObjectId; }
    void setUserObjectId(const UserObjectId& userId) { m_userObjectId = userId; }
    std::uint32_t number() const { return m_userObjectId.number(); }

    std::uint32_t firstReferenceId() const { return m_firstReferenceId; }
    void setFirstReferenceId(std::uint32_t id) { m_firstReferenceId = id; }
    std::uint32_t secondReferenceId() const { return m_secondReferenceId; }
    void setSecondReferenceId(std::uint32_t id) { m_secondReferenceId = id; }
    const QString& backgroundColour() const { return m_backgroundColour; }
    const Gradient& backgroundGradient() const { return m_backgroundGradient; }
    std::int32_t backgroundStyle() const { return m_backgroundStyle; }
    // A plain colour: the gradient empties and the style becomes -1.
    void setBackgroundColour(const QString& colour);
    // A style of -1 becomes 0; the colour becomes "#ffffff" for the empty gradient, else empty.
    void setBackgroundGradient(const Gradient& gradient);
    std::uint8_t storedByte() const { return m_storedByte; }

    const ControlIds& controlIds() const { return m_controlIds; }
    // Appends an id that is not yet listed.
    void addControl(std::uint32_t controlId);
    void removeControl(std::uint32_t controlId);

    std::uint32_t pageSwitcherId() const { return m_pageSwitcherId; }
    void setPageSwitcherId(std::uint32_t id) { m_pageSwitcherId = id; }
    std::uint32_t configurationId() const { return m_configurationId; }
    void setConfigurationId(std::uint32_t id) { m_configurationId = id; }
    const QString& storedText() const { return m_storedText; }
    const NavigationButtons& navigationButtons() const { return m_navigationButtons; }
    void setNavigationButtons(const NavigationButtons& buttons) { m_navigationButtons = buttons; }

    // Block 441, references and background, the control ids, switcher, configuration, the
    // stored text and block 144; older archives by their version.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    InterfacePage* clone() const override;
    void accept(InterfaceRenderVisitor& visitor) const override;

private:
    UserObjectId m_userObjectId;
    std::uint32_t m_firstReferenceId = Archive::INVALID_OBJECT;
    QString m_backgroundColour;
    Gradient m_backgroundGradient;
    std::int32_t m_backgroundStyle = -1;
    std::uint32_t m_secondReferenceId = Archive::INVALID_OBJECT;
    std::uint8_t m_storedByte = 3;
    ControlIds m_controlIds;
    std::uint32_t m_pageSwitcherId = Archive::INVALID_OBJECT;
    std::uint32_t m_configurationId = Archive::INVALID_OBJECT;
    QString m_storedText;
    NavigationButtons m_navigationButtons;
};

template <> inline Archive::ArrayId getArrayIdForType<InterfacePage>()
{
    return 24;
}
