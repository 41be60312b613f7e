// The spaces as check rows, checked while the schedule shows their scene events.
#pragma once

#include "helpers/abstract_checkable_archive_object_model.h"

class CheckedVisibleSpacesModel : public AbstractCheckableArchiveObjectModel
{
    Q_OBJECT

public:
    using AbstractCheckableArchiveObjectModel::AbstractCheckableArchiveObjectModel;

    // From the committed view state; unchecked without one.
    bool isChecked(Archive::ObjectId id) const override;
    int idRole() const override { return Qt::UserRole + 1; }
};
