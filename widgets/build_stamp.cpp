#include "widgets/build_stamp.h"

// Written at every build by cmake/BuildRevision.cmake into the build folder.
#include "build_revision.h"

QString buildDate()
{
    return QStringLiteral(__DATE__);
}

QString buildTime()
{
    return QStringLiteral(__TIME__);
}

QString buildRevision()
{
    return QStringLiteral(TESSARO_BUILD_REVISION);
}
