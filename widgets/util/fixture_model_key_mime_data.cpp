#include "widgets/util/fixture_model_key_mime_data.h"

const QString FixtureModelKeyMimeData::fixtureTypeFormat =
    QStringLiteral("application/x-com-velorancontrols-tessaro-fixturetype");

FixtureModelKeyMimeData::FixtureModelKeyMimeData(const FixtureModelKey& key) : m_key(key) {}

bool FixtureModelKeyMimeData::hasFormat(const QString& mimeType) const
{
    return m_key.isValid() && mimeType == fixtureTypeFormat;
}
