// The one-line description of a tag-set behaviour, shown under the behaviour names when the
// user picks the behaviour of new tags (context "QObject"); empty for kinds without one.
#pragma once

#include "model/tag_set.h"

#include <QString>

QString describeTagSetBehaviour(TagSet::Type type);
