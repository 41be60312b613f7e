// Moving one file of an IO-module folder between its plain form and its scrambled form (the plain
// name followed by ".dat", bytes passed through the program's stream scrambler). The package
// loader turns scrambled icons into plain files with these; the folder copies write whole modules.
// Sources and destinations are absolute paths; the destination's folder must exist.
#pragma once

#include <QString>

// Whether the name's last suffix is "dat".
bool isScrambledFile(const QString& name);

// A scrambled source is copied unchanged to `destination`; a plain one is written scrambled to
// `destination` followed by ".dat". False when nothing was written.
bool writeScrambledCopy(const QString& source, const QString& destination);

// A plain source is copied unchanged; a scrambled one is unscrambled into exactly `destination`.
// The target is replaced only when the source was read whole and gave a non-empty result, so an
// unreadable or empty ".dat" never destroys an existing file. False when nothing was written.
bool writePlainCopy(const QString& source, const QString& destination);

// A plain copy when the source is scrambled already or `scramble` is false, else
// writeScrambledCopy.
bool copyFile(const QString& source, const QString& destination, bool scramble);
