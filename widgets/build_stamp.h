// The build stamp: when this program was built and from which source revision, as fixed texts.
// The About page, the landing page and the licence text show them.
#pragma once

#include <QString>

// The compiler's date form, for example "Mar 26 2026" (a day below 10 is padded with a blank).
QString buildDate();
// The compiler's time form, for example "17:08:21".
QString buildTime();
// The short source-control revision, for example "23d90ba"; "unknown" when the program was
// built outside a repository.
QString buildRevision();
