#include "zelkor_widgets/cursor_position_source.h"

#include <QCursor>

#include <utility>

QPoint CursorPositionSource::position()
{
    const Function& source = function();
    return source ? source() : QCursor::pos();
}

void CursorPositionSource::setFunction(Function replacement)
{
    function() = std::move(replacement);
}

CursorPositionSource::Function& CursorPositionSource::function()
{
    static Function source;
    return source;
}
