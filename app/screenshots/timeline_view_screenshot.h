// The timeline widgets, for timeline-view.png: the ruler above, the row headers at the left and
// the view of a sample timeline whose elements the element painter placed (clicks and a drag),
// with a drag of the painter in progress on a second image, timeline-painter.png.
#pragma once

class QString;
class TovikApp;

// With a project open that has a Timeline scene (the plan images make one): gives it a 60 s
// timeline, opens it in the scene editor, paints elements, writes the images and cancels the
// edit again.
bool writeTimelineViewImages(TovikApp& app, const QString& folder);
