#include "widgets/util/fixture_id_mime_data.h"

#include "model/fixture.h"
#include "model/fixture_model.h"

#include "archive/object_access.h"

const QString FixtureIdMimeData::fixtureIdFormat =
    QStringLiteral("application/x-com-velorancontrols-tessaro-fixtureid");

FixtureIdMimeData::FixtureIdMimeData(Archive::ObjectId fixtureId)
    : FixtureIdMimeData(fixtureId, lookUpModelKey(fixtureId))
{
}

FixtureIdMimeData::FixtureIdMimeData(Archive::ObjectId fixtureId, const FixtureModelKey& key)
    : FixtureModelKeyMimeData(key), m_fixtureId(fixtureId)
{
}

bool FixtureIdMimeData::hasFormat(const QString& mimeType) const
{
    if (m_fixtureId != Archive::INVALID_OBJECT && mimeType == fixtureIdFormat)
        return true;
    return FixtureModelKeyMimeData::hasFormat(mimeType);
}

FixtureModelKey FixtureIdMimeData::lookUpModelKey(Archive::ObjectId fixtureId)
{
    // Without an open project (no fixture array) there is nothing to look up.
    if (fixtureId == Archive::INVALID_OBJECT || !Archive::getArray(getArrayIdForType<Fixture>()))
        return FixtureModelKey();
    const auto fixture = Archive::findCurrentObject<Fixture>(fixtureId);
    if (!fixture)
        return FixtureModelKey();
    const auto model = Archive::findCurrentObject<FixtureModel>(fixture->fixtureModelId());
    return model ? model->spec().key : FixtureModelKey();
}
