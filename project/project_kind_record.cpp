#include "project/project_kind_record.h"

#include "project/project_file_names.h"

namespace {

Archive::DatabaseSettings makeKindRecord(const QString& name, const QString& markerName,
                                         int autoSaveDelay, int autoSaveMaxDelay)
{
    Archive::DatabaseSettings record;
    record.name = name;
    record.singleFile = false;
    record.binary = true;
    record.binarySuffix = QStringLiteral("quib");
    record.textSuffix = QStringLiteral("quibt");
    record.indexFileName = markerName;
    record.streamVersion = projectArchiveVersion;
    record.autoSaveDelay = autoSaveDelay;
    record.autoSaveMaxDelay = autoSaveMaxDelay;
    return record;
}

} // namespace

Archive::DatabaseSettings makePendaxKindRecord(int autoSaveDelay, int autoSaveMaxDelay)
{
    return makeKindRecord(QStringLiteral("Pendax"), pendaxProjectMarkerName, autoSaveDelay,
                          autoSaveMaxDelay);
}

Archive::DatabaseSettings makeVobKindRecord(int autoSaveDelay, int autoSaveMaxDelay)
{
    return makeKindRecord(QStringLiteral("Vob"), QStringLiteral(".vob_project"), autoSaveDelay,
                          autoSaveMaxDelay);
}
