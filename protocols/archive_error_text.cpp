#include "protocols/archive_error_text.h"

#include "archive/archive_exception.h"

QString archiveErrorText(int code)
{
    return Archive::errorText(code);
}
