// The interaction log: the sentences that a source, a transform and a sink write while one value
// travels are collected in a list and written as one line of the application log (category
// "IO", level "Normal").
#pragma once

class QString;
class QStringList;

// An empty text is ignored; a text without a final full stop gets one.
void appendIntegrationLogLine(QStringList& log, const QString& text);
// Writes the sentences joined by blanks as one line and empties the list; nothing when empty.
void flushIntegrationLog(QStringList& log);
// A sink's answer to a value of an alternative it does not take: "Unexpected value type for
// <kind>." written at once.
void logUnexpectedIntegrationValue(QStringList& log, const QString& kindName);
