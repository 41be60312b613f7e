#include "helpers/checked_visible_tag_set_model.h"

#include "archive/const_object_ptr.h"
#include "model/programming/schedule_view_state.h"

bool CheckedVisibleTagSetModel::isChecked(Archive::ObjectId id) const
{
    const auto state =
        Archive::ConstObjectPtr<ScheduleViewState>::find(ScheduleViewState::singletonId);
    return state && state->isTagSetVisible(id);
}
