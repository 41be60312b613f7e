#include "plan/fixture_instance_selection_mime_data.h"

const QString FixtureInstanceSelectionMimeData::fixtureInstanceSelectionFormat =
    QStringLiteral("application/x-com-velorancontrols-tessaro-fixtureinstanceselection");

FixtureInstanceSelectionMimeData::FixtureInstanceSelectionMimeData() = default;

bool FixtureInstanceSelectionMimeData::hasFormat(const QString& mimeType) const
{
    return mimeType == fixtureInstanceSelectionFormat ||
           FixtureSelectionMimeData::hasFormat(mimeType);
}
