// The event editor's three panels (start, end, recurrence) for a user event that recurs daily
// five times (event-editor-user.png) and for the daytime event of a day/night tag set
// (event-editor-day-night.png), and the Delete popover of an occurrence of a tag-generated event
// (delete-generated-event.png).
#pragma once

class QString;
class TovikApp;

bool writeEventEditorImages(TovikApp& app, const QString& folder);
