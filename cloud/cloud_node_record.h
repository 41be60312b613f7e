// The remote-site part of a node as the cloud device discovery hands it to the node table: the
// site it was found on, its id there, its name and whether the site reports it online. The node
// table keeps the four values in the node's record (site id, device id, site text and online).
#pragma once

#include <QString>

struct CloudNodeRecord
{
    QString siteId;
    QString deviceId;
    QString name;
    bool online = false;
};
