// One release offered by the release feed for the running platform: its download page and file
// and its release notes (rich text).
#pragma once

#include <QString>
#include <QUrl>

struct SoftwareRelease
{
    QUrl downloadPage;
    QUrl downloadFile;
    QString notes;
};
