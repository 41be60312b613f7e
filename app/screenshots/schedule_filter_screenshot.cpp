#include "schedule_filter_screenshot.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "helpers/checked_visible_spaces_model.h"
#include "helpers/checked_visible_tag_set_model.h"
#include "helpers/event_filter_widget.h"
#include "helpers/schedule_colour_scheme.h"

#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "models/item_model_engine_services.h"
#include "models/space_model.h"
#include "models/tags/engine_tag_model.h"
#include "models/tags/tag_model.h"

#include "model/programming/schedule_view_state.h"

#include "archive/edit_transaction.h"
#include "archive/object_ptr.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>

bool writeScheduleFilterImage(TovikApp& app, const QString& folder)
{
    TovikAppEngine& engine = *app.engine();
    TagModel* tags = engineTagModel(engine);
    SpaceModel* spaces = engineSpaceModel(engine);
    if (!tags || !spaces || !engine.hasActiveProject()) {
        std::fprintf(stderr, "no project with tag and space models\n");
        return false;
    }
    ScheduleColourScheme colours(engineSpaceMetaData(engine));
    EventFilterWidget filter(tags, spaces, &colours);
    filter.resize(280, 420);
    // The first tag set and the first space are shown on the schedule.
    const auto firstId = [](const QAbstractItemModel* model, int role) {
        return model->rowCount() > 0 ? model->index(0, 0).data(role).toUInt()
                                     : Archive::INVALID_OBJECT;
    };
    const Archive::ObjectId tagSetId = firstId(filter.tagSetModel(), Qt::UserRole);
    const Archive::ObjectId spaceId = firstId(filter.spacesModel(), Qt::UserRole + 1);
    {
        Archive::EditTransaction transaction(0);
        if (auto state =
                Archive::ObjectPtr<ScheduleViewState>::edit(ScheduleViewState::singletonId)) {
            if (tagSetId != Archive::INVALID_OBJECT)
                state->setTagSetVisible(tagSetId, true);
            if (spaceId != Archive::INVALID_OBJECT)
                state->setSpaceVisible(spaceId, true);
        }
        transaction.commit();
    }
    QCoreApplication::processEvents();
    return writeWindowImage(filter, folder + QStringLiteral("/schedule-filter.png"));
}
