// The single interface-state record of projects written before archive version 67, kept in
// typed array 0 at id 1. It is only read and written: the upgrade after loading copies its
// members into the per-view states of typed array 35 and removes it.
#pragma once

#include "model/programming/export_wizard_state.h"
#include "model/programming/plan_transform_data.h"
#include "model/programming/report_widget_state.h"
#include "model/programming/timeline_transform_data.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <cstdint>
#include <list>
#include <map>
#include <utility>
#include <vector>

class UserInterfaceState : public Archive::ObjectBase
{
public:
    struct TabBar
    {
        std::vector<std::uint32_t> tabs;
        std::uint32_t currentTab = 0xFFFFFFFFu;
        bool operator==(const TabBar& other) const
        {
            return tabs == other.tabs && currentTab == other.currentTab;
        }
    };
    using PlanTransforms = std::map<std::uint32_t, PlanTransformData>;
    using TimelineTransforms = std::map<std::uint32_t, TimelineTransformData>;
    // Target keys (as their 64-bit value) with a flag.
    using KeyFlags = std::list<std::pair<std::uint64_t, bool>>;

    static int staticTypeCode() { return 103; }
    static constexpr Archive::ObjectId singletonId = 1;

    // The thirteen members in stream order; extraTabs only from archive version 62, the report
    // settings from 2, the export selections from 18. Keys of kind 7 read from version 36 or
    // lower have their 16-bit field moved from bits 24-39 to bits 8-23.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    UserInterfaceState* clone() const override;

    std::vector<std::uint32_t> legacyColours;
    std::vector<std::uint32_t> paletteColours;
    KeyFlags keyFlags;
    TabBar layoutTabs;
    PlanTransforms layoutPlans;
    TabBar daliTabs;
    TabBar pixelMatrixTabs;
    PlanTransforms pixelMatrixPlans;
    TabBar extraTabs;
    TabBar timelineTabs;
    TimelineTransforms timelineTransforms;
    TabBar interfaceTabs;
    std::vector<std::int32_t> triggerValues;
    TabBar triggerTabs;
    ReportWidgetState::Settings reportSettings;
    ExportWizardState::Selections exportSelections;
};

template <> inline Archive::ArrayId getArrayIdForType<UserInterfaceState>()
{
    return 0;
}
