#include "widgets/util/patch_records_mime_data.h"

const QString PatchRecordsMimeData::patchRecordsFormat =
    QStringLiteral("application/x-com-velorancontrols-tessaro-patchrecords");

PatchRecordsMimeData::PatchRecordsMimeData(std::uint32_t recordId, Archive::ObjectId fixtureId,
                                           int grabOffset)
    : FixtureIdMimeData(fixtureId), m_records(std::size_t(recordId) + 1), m_grabOffset(grabOffset)
{
    m_records.set(recordId);
}

PatchRecordsMimeData::PatchRecordsMimeData(const bitvector& records, Archive::ObjectId fixtureId,
                                           int grabOffset)
    : FixtureIdMimeData(fixtureId), m_records(records), m_grabOffset(grabOffset)
{
}

bool PatchRecordsMimeData::hasFormat(const QString& mimeType) const
{
    return mimeType == patchRecordsFormat || FixtureIdMimeData::hasFormat(mimeType);
}
