// Drag data of one fixture of the project: the fixture's id and the model key of its type.
#pragma once

#include "widgets/util/fixture_model_key_mime_data.h"

#include "archive/object_base.h"

class FixtureIdMimeData : public FixtureModelKeyMimeData
{
    Q_OBJECT
public:
    static const QString fixtureIdFormat;

    // Looks the type's key up in the current project; for id -1 or a fixture that does not
    // exist the key stays invalid.
    explicit FixtureIdMimeData(Archive::ObjectId fixtureId);
    // Takes the key as given (a drag that names a type and perhaps no fixture).
    FixtureIdMimeData(Archive::ObjectId fixtureId, const FixtureModelKey& key);

    Archive::ObjectId fixtureId() const { return m_fixtureId; }

    // The fixture-id name while the id is not -1, else the fixture-type rule.
    bool hasFormat(const QString& mimeType) const override;

    // The key of the fixture's type; invalid when the fixture or its model is missing.
    static FixtureModelKey lookUpModelKey(Archive::ObjectId fixtureId);

private:
    Archive::ObjectId m_fixtureId;
};
