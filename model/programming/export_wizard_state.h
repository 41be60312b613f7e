// The export wizard's stored selections. Fixed id 5 of typed array 35.
#pragma once

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QString>

#include <cstdint>
#include <map>
#include <set>

class ExportWizardState : public Archive::ObjectBase
{
public:
    static int staticTypeCode() { return 264; }
    static constexpr Archive::ObjectId singletonId = 5;

    using Selection = std::set<QString>;
    using Selections = std::map<std::uint32_t, Selection>;

    const Selections& selections() const { return m_selections; }
    void setSelections(const Selections& selections) { m_selections = selections; }
    // An empty set for a key without an entry (no entry is added).
    Selection selection(std::uint32_t key) const;
    void setSelection(std::uint32_t key, const Selection& selection);

    // A map from uint32 to sets of QString.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    ExportWizardState* clone() const override;

private:
    Selections m_selections;
};

template <> inline Archive::ArrayId getArrayIdForType<ExportWizardState>()
{
    return 35;
}
