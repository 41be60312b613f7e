// Drag data of the current selection of fixture instances on the canvas. It also answers the
// plain fixture-selection format, so views that take fixture selections take canvas drags too.
#pragma once

#include "plan/fixture_selection_mime_data.h"

class FixtureInstanceSelectionMimeData : public FixtureSelectionMimeData
{
    Q_OBJECT
public:
    static const QString fixtureInstanceSelectionFormat;

    FixtureInstanceSelectionMimeData();

    bool hasFormat(const QString& mimeType) const override;
};
