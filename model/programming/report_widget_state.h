// The report widget's stored settings. Fixed id 4 of typed array 35.
#pragma once

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class ReportWidgetState : public Archive::ObjectBase
{
public:
    static int staticTypeCode() { return 263; }
    static constexpr Archive::ObjectId singletonId = 4;

    using Settings = std::vector<std::map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>>>;

    const Settings& reportSettings() const { return m_reportSettings; }
    void setReportSettings(const Settings& settings) { m_reportSettings = settings; }

    // A vector of maps from uint32 to pairs of uint32.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    ReportWidgetState* clone() const override;

private:
    Settings m_reportSettings;
};

template <> inline Archive::ArrayId getArrayIdForType<ReportWidgetState>()
{
    return 35;
}
