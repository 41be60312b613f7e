// The arrange scene of the open project's canvas backgrounds in a canvas view: three hand-drawn
// plan images on the canvas, two of them selected (background-arrange.png).
#pragma once

class QString;
class TovikApp;

bool writeBackgroundArrangeImage(TovikApp& app, const QString& folder);
