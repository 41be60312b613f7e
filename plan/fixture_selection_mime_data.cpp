#include "plan/fixture_selection_mime_data.h"

const QString FixtureSelectionMimeData::fixtureSelectionFormat =
    QStringLiteral("application/x-com-velorancontrols-tessaro-fixtureselection");

FixtureSelectionMimeData::FixtureSelectionMimeData() = default;

bool FixtureSelectionMimeData::hasFormat(const QString& mimeType) const
{
    return mimeType == fixtureSelectionFormat;
}
