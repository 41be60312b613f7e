// Writing one window of the screenshot program into a PNG file: the window is shown, given time
// to be exposed and laid out, and grabbed as it paints itself.
#pragma once

class QString;
class QWidget;

// Shows the top-level window, grabs it and saves the image; prints what was written. False when
// the window never became exposed or the file could not be written.
bool writeWindowImage(QWidget& window, const QString& path);
