// Drag data that names one fixture type by its model key. It lives only inside the application:
// drop targets check hasFormat and cast the data back, nothing is serialised.
#pragma once

#include "model/fixture_model_key.h"

#include <QMimeData>

class FixtureModelKeyMimeData : public QMimeData
{
    Q_OBJECT
public:
    static const QString fixtureTypeFormat;

    explicit FixtureModelKeyMimeData(const FixtureModelKey& key = FixtureModelKey());

    const FixtureModelKey& modelKey() const { return m_key; }

    // The fixture-type name while the key is valid; names are compared exactly.
    bool hasFormat(const QString& mimeType) const override;

protected:
    void setModelKey(const FixtureModelKey& key) { m_key = key; }

private:
    FixtureModelKey m_key;
};
