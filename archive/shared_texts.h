// Text constants shared by most source files of the project model. Each file that includes this
// header builds its own copy during its static initialisation.
#pragma once

#include <QString>

namespace Archive {

// Font family used wherever the model draws or stores text without a font of its own.
static const QString defaultFontFamily = QStringLiteral("DejaVu Sans");
// Placeholder for a value that has no name; never translated.
static const QString unknownValueText = QStringLiteral("???");

} // namespace Archive
