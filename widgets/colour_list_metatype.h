// The colour list that the object lists answer for a space's ancestors and the space delegates
// draw as bars, as a QVariant type.
#pragma once

#include <QColor>
#include <QMetaType>

#include <vector>

Q_DECLARE_METATYPE(std::vector<QColor>)
