// The fixture library proxy preset for the fixture-type pickers of the helpers: only the given
// classes and only types with at most one distinct parameter. `acceptedFixtureClasses` gives the
// classes such a picker may offer in a project.
#pragma once

#include "models/fixture_library_sort_filter_model.h"

#include <QList>

class GuiFeatures;

class TovikFixtureLibraryProxyModel : public FixtureLibrarySortFilterModel
{
public:
    TovikFixtureLibraryProxyModel(QAbstractItemModel* source, const QList<int>& classes,
                                  QObject* parent = nullptr);
};

// Conventional to media and fountain, then DALI unless the project's DALI feature is disabled.
QList<int> acceptedFixtureClasses(const GuiFeatures& features);
