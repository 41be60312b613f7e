// Portable file-name checks, unique names within a folder and the translated texts of Qt's file
// error codes. Used by the copy helpers and the export code that name files for other systems.
#pragma once

#include <QString>

class QSaveFile;

namespace FileUtils {

// True when the name holds a character other than ASCII digits, letters, ".", "_" and "-".
bool hasInvalidCharacters(const QString& name);

// Replaces, in place, every run of characters outside that portable set with the replacement.
void replaceInvalidCharacters(QString& name, const QString& replacement);

// A file name (without folder) that does not yet exist in the folder: baseName + extension, then
// baseName + "(1)" + extension and so on. The suffix may be given with or without its leading
// ".". A folder that does not exist gives the first candidate.
QString uniqueFileName(const QString& baseName, const QString& suffix, const QString& folder);

// The translated text of a QFileDevice::FileError code; "Unknown error" for any other code.
QString errorString(int code);

// Flushes the file and then commits it. QSaveFile::commit alone keeps a file whose buffered last
// bytes could not be written (a full disk, a file size limit); a failed flush is seen here, and
// the new file is discarded (the old one stays) with the write error's text in errorText.
bool commitSaveFile(QSaveFile& file, QString* errorText = nullptr);

} // namespace FileUtils
