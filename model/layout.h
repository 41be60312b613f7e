// A plan canvas: its number and name, its canvas settings and the space whose tree it shows. The
// plan shows layout 0. Kept in typed array 23.
#pragma once

#include "model/layout_properties.h"

#include "scheduling/user_object_id.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

class Layout : public Archive::ObjectBase
{
public:
    static int staticTypeCode() { return 131; }

    const UserObjectId& userId() const { return m_userId; }
    void setUserId(const UserObjectId& userId) { m_userId = userId; }
    const QString& getUserName() const { return m_userId.name(); }
    void setUserName(const QString& name) { m_userId.setName(name); }
    const LayoutProperties& getProperties() const { return m_properties; }
    void setProperties(const LayoutProperties& properties) { m_properties = properties; }
    std::uint32_t getSpaceId() const { return m_spaceId; }
    void setSpaceId(std::uint32_t spaceId) { m_spaceId = spaceId; }

    QSize getSize() const { return m_properties.size; }
    void setSize(const QSize& size) { m_properties.size = size; }
    std::uint32_t getBackgroundColour() const { return m_properties.backgroundColour; }
    void setBackgroundColour(std::uint32_t colour) { m_properties.backgroundColour = colour; }
    const std::vector<std::uint32_t>& getBackgroundElementIds() const
    {
        return m_properties.backgroundElementIds;
    }
    void setBackgroundElementIds(const std::vector<std::uint32_t>& ids)
    {
        m_properties.backgroundElementIds = ids;
    }
    bool isGridVisible() const { return m_properties.gridVisible; }
    void setGridVisible(bool visible) { m_properties.gridVisible = visible; }
    std::uint32_t getGridSpacing() const { return m_properties.gridSpacing; }
    void setGridSpacing(std::uint32_t spacing) { m_properties.gridSpacing = spacing; }
    std::uint32_t getGridSubdivisions() const { return m_properties.gridSubdivisions; }
    void setGridSubdivisions(std::uint32_t count) { m_properties.gridSubdivisions = count; }
    std::uint32_t getGridColour() const { return m_properties.gridColour; }
    void setGridColour(std::uint32_t colour) { m_properties.gridColour = colour; }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    Layout* clone() const override;

private:
    UserObjectId m_userId;
    LayoutProperties m_properties;
    std::uint32_t m_spaceId = 0xFFFFFFFFu;
};

template <> inline Archive::ArrayId getArrayIdForType<Layout>()
{
    return 23;
}
