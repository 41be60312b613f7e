#include "touch/base/touch_ids.h"

#include "model/interface/touch_types.h"

#include <QMetaType>

namespace Touch {

void registerTouchMetaTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<SpaceId>("Touch::SpaceId");
        qRegisterMetaType<GroupId>("Touch::GroupId");
        qRegisterMetaType<SceneId>("Touch::SceneId");
        qRegisterMetaType<TagId>("Touch::TagId");
        qRegisterMetaType<TagSetId>("Touch::TagSetId");
        qRegisterMetaType<EventId>("Touch::EventId");
        qRegisterMetaType<SceneState>("Touch::SceneState");
        return true;
    }();
    (void)registered;
}

} // namespace Touch
