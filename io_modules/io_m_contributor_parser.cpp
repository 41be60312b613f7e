#include "io_modules/io_m_contributor_parser.h"

#include <QUrl>

void IoMContributorParser::parseObject(const QJsonObject& json, IoMContributor& out,
                                       QStringList& errors)
{
    readText(json, QLatin1String("name"), errors, out.name, false);
    readText(json, QLatin1String("email"), errors, out.email);
    QString url;
    if (readText(json, QLatin1String("url"), errors, url))
        out.url = QUrl(url, QUrl::TolerantMode);
}
