// The history of the builds that saved the project: one record per save under a rising
// revision key; the highest key is the project's revision, which the save keeps with the
// document and the upload pages compare. Saving again with the same build keeps one record for
// it and still raises the revision. A singleton under object id 15 of typed array 0.
#pragma once

#include "model/provenance_record.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <cstdint>
#include <map>

class ProjectProvenance : public Archive::ObjectBase
{
public:
    using Records = std::map<std::uint32_t, ProvenanceRecord>;

    static int staticTypeCode() { return 365; }
    static constexpr Archive::ObjectId singletonId = 15;

    const Records& records() const { return m_records; }
    // Stores the record under the highest key plus 1 (1 when empty), first removing the record
    // under the highest key when it equals the new one.
    void addRecord(const ProvenanceRecord& record);
    // The highest key; 0 without records.
    std::uint32_t lastKey() const;

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    ProjectProvenance* clone() const override;

private:
    Records m_records;
};

template <> inline Archive::ArrayId getArrayIdForType<ProjectProvenance>()
{
    return 0;
}
