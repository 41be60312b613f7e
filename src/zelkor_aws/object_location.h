// One S3 object: the region of its bucket's endpoint, the bucket and the key.
#pragma once

#include <QString>

namespace ZelkorS3 {

struct ObjectLocation
{
    QString region;
    QString bucket;
    QString key;
};

} // namespace ZelkorS3
