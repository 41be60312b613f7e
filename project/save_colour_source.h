// Where the pre-save step finds the scene editor's colour list: the application engine hands
// its scene editor in through this interface, since the project layer may not include it.
#pragma once

#include <QColor>
#include <QVector>

class SaveColourSource
{
public:
    virtual ~SaveColourSource() = default;
    // The colours in list order.
    virtual QVector<QColor> savedColours() const = 0;
};
