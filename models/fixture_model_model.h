// The project's fixture models (typed array 34) as a flat list: one row per fixture model with
// its name as display text, its object id under role 257 and its FixtureModelKey under role 258.
// The engine's member 54: filled at project activation, emptied at deactivation and kept
// current from the array's change signals. The painter panel's fixture tiles list it.
#pragma once

#include "zelkor_core/app/archive_object_model.h"

namespace Archive {
class ArrayChangeSignal;
}

class FixtureModelModel : public ArchiveObjectModel
{
    Q_OBJECT
public:
    enum Roles { ModelKeyRole = 258 };

    explicit FixtureModelModel(QObject* parent = nullptr);

    // One row per committed fixture model of the current project, in ascending id.
    void reload();
    void clear();
    void onFixtureModelArrayChanged(const Archive::ArrayChangeSignal& change);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};
