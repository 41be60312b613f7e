// The bar that switches between pages of a touch interface configuration: where it sits, its
// pages in order, the owning configuration and its theme-driven look. Kept in typed array 25.
#pragma once

#include "model/interface/interface_grid_metrics.h"
#include "model/interface/themed_interface_object.h"

#include "scheduling/gradient.h"
#include "scheduling/user_object_id.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

class InterfacePageSwitcher : public Archive::ObjectBase, public ThemedInterfaceObject
{
public:
    using PageIds = std::vector<std::uint32_t>;

    static int staticTypeCode() { return 146; }

    InterfacePageSwitcher();

    // The layout grid of a screen size's class: 'u' 8 by 6 cells of 90 by 78, 'v' 13 by 11 of
    // 77 by 67, 't' and every other size 10 by 6 of 48 by 42.
    static InterfaceGridMetrics gridMetrics(const QSize& screenSize);
    // The cells a bar spans: 0 for style 0; along the columns for placement 1 or 3 with style
    // 1 and placement 2 or 4 with another style, along the rows otherwise; 0 for another
    // placement.
    static int extentInCells(std::int32_t placement, std::int32_t style, const QSize& screenSize);

    const UserObjectId& userObjectId() const { return m_userObjectId; }
    void setUserObjectId(const UserObjectId& userId) { m_userObjectId = userId; }
    std::uint32_t number() const { return m_userObjectId.number(); }

    std::int32_t placement() const { return m_placement; }
    void setPlacement(std::int32_t placement) { m_placement = placement; }
    std::int32_t style() const { return m_style; }
    void setStyle(std::int32_t style) { m_style = style; }

    const PageIds& pageIds() const { return m_pageIds; }
    bool containsPage(std::uint32_t pageId) const { return indexOfPage(pageId) >= 0; }
    int indexOfPage(std::uint32_t pageId) const;
    // A position at or past the end appends.
    void insertPage(std::uint32_t pageId, int position);
    // The former position of the first occurrence, -1 when absent.
    int removePage(std::uint32_t pageId);

    std::uint32_t configurationId() const { return m_configurationId; }
    void setConfigurationId(std::uint32_t id) { m_configurationId = id; }

    const Gradient& backgroundGradient() const { return m_backgroundGradient; }
    double backgroundOpacity() const { return m_backgroundOpacity; }
    std::int32_t buttonFontSize() const { return m_buttonFontSize; }
    const QString& fontFamily() const { return m_fontFamily; }
    const QString& buttonTextColour() const { return m_buttonTextColour; }
    const QString& buttonHighlight() const { return m_buttonHighlight; }
    double buttonHighlightOpacity() const { return m_buttonHighlightOpacity; }
    bool showPageNames() const { return m_showPageNames; }
    bool showTime() const { return m_showTime; }
    bool showDate() const { return m_showDate; }
    const QString& timeFormat() const { return m_timeFormat; }
    const QString& dateFormat() const { return m_dateFormat; }
    bool dateTimeAtEnd() const { return m_dateTimeAtEnd; }
    std::int32_t dateTimeFontSize() const { return m_dateTimeFontSize; }
    void setShowTime(bool show) { m_showTime = show; }
    void setDateFormat(const QString& format) { m_dateFormat = format; }
    void setButtonTextColour(const QString& colour) { m_buttonTextColour = colour; }
    void setBackgroundGradient(const Gradient& gradient) { m_backgroundGradient = gradient; }
    void setFontFamily(const QString& family) { m_fontFamily = family; }

    // Block 441, placement and style, the page ids, the configuration and the look; older
    // archives by their version.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    InterfacePageSwitcher* clone() const override;
    // Item type 5's values of the look, in the order of the fields; the font family is not
    // themed.
    void applyTheme(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme) override;
    void accept(InterfaceRenderVisitor& visitor) const override;

private:
    UserObjectId m_userObjectId;
    std::int32_t m_placement = 0;
    std::int32_t m_style = 3;
    PageIds m_pageIds;
    std::uint32_t m_configurationId = Archive::INVALID_OBJECT;
    Gradient m_backgroundGradient;
    double m_backgroundOpacity = 0.5;
    std::int32_t m_buttonFontSize = 11;
    QString m_fontFamily;
    QString m_buttonTextColour;
    QString m_buttonHighlight;
    double m_buttonHighlightOpacity = 0.5;
    bool m_showPageNames = true;
    bool m_showTime = false;
    bool m_showDate = false;
    QString m_timeFormat;
    QString m_dateFormat;
    bool m_dateTimeAtEnd = true;
    std::int32_t m_dateTimeFontSize = 11;
};

template <> inline Archive::ArrayId getArrayIdForType<InterfacePageSwitcher>()
{
    return 25;
}
