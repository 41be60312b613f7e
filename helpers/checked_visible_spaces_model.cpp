#include "helpers/checked_visible_spaces_model.h"

#include "archive/const_object_ptr.h"
#include "model/programming/schedule_view_state.h"

bool CheckedVisibleSpacesModel::isChecked(Archive::ObjectId id) const
{
    const auto state =
        Archive::ConstObjectPtr<ScheduleViewState>::find(ScheduleViewState::singletonId);
    return state && state->isSpaceVisible(id);
}
