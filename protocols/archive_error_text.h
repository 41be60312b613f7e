// The user text of an object-database error code, for the controller connection and the script
// API; a code without a text gives the translated "Unknown error".
#pragma once

#include <QString>

QString archiveErrorText(int code);
