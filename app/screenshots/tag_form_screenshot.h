// Every form component of the tag pages in one grid, filled from new tag sets of the project,
// with one warning line showing, in the dark and the light theme (tag-form.png,
// tag-form-light.png).
#pragma once

class QString;
class TovikApp;

bool writeTagFormImages(TovikApp& app, const QString& folder);
