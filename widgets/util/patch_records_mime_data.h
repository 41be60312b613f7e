// Drag data of patch records of one fixture: the record set and the channel under the pointer
// when the drag started, counted from the first channel of the dragged records.
#pragma once

#include "widgets/util/fixture_id_mime_data.h"

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>

class PatchRecordsMimeData : public FixtureIdMimeData
{
    Q_OBJECT
public:
    static const QString patchRecordsFormat;

    PatchRecordsMimeData(std::uint32_t recordId, Archive::ObjectId fixtureId, int grabOffset);
    PatchRecordsMimeData(const bitvector& records, Archive::ObjectId fixtureId, int grabOffset);

    const bitvector& records() const { return m_records; }
    int grabOffset() const { return m_grabOffset; }

    bool hasFormat(const QString& mimeType) const override;

private:
    bitvector m_records;
    int m_grabOffset;
};
