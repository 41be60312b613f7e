// The schedule helper's five pages over the fixture project's schedule: the calendar's week,
// the event summary, the select-object page, the event time page and the delete question.
#pragma once

class QString;
class TovikApp;

bool writeScheduleHelperImages(TovikApp& app, const QString& folder);
