// The walkthroughs over the main window with a new project open: walkthrough-tour-1.png (the
// tour's first step, the canvas), walkthrough-tour-5.png (its fifth, the simulator) and
// walkthrough-painter.png ("Click to open the library.", the first step of "Add a fixture").
#pragma once

class QString;
class TovikApp;

bool writeWalkthroughImages(TovikApp& app, const QString& folder);
