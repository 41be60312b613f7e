// Display order of a text line for the bitmap text renderer: left-to-right runs stay in logical
// order, right-to-left runs (Hebrew, Arabic) are reversed, with Arabic letters shaped into their
// presentation forms (isolated, final, initial, medial; lam-alef ligatures), digit runs kept
// left to right and paired brackets mirrored.
#pragma once

#include <QString>

// The text reordered and shaped for drawing from left to right. A text without any strongly
// directional character comes back unchanged.
QString reorderTextForDisplay(const QString& text);
