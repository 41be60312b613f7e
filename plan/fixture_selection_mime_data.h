// Drag data of the current fixture selection: it carries nothing, the drop target reads the
// selection (or the fixture painter's fixture ids). It lives only inside the application.
#pragma once

#include <QMimeData>

class FixtureSelectionMimeData : public QMimeData
{
    Q_OBJECT
public:
    static const QString fixtureSelectionFormat;

    FixtureSelectionMimeData();

    bool hasFormat(const QString& mimeType) const override;
};
