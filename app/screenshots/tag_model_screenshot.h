// The engine's tag tree as the tag lists read it: the project's enabled tag sets, sorted, with
// their tags, after a season, an emergency and a custom tag set joined the new project
// (tag-model.png).
#pragma once

class QString;
class TovikApp;

bool writeTagModelImage(TovikApp& app, const QString& folder);
