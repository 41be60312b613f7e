// One placed text of a header section or of a view's decorations.
#pragma once

#include <QPoint>
#include <QStaticText>

namespace Scheduling {

struct ViewLabel
{
    QStaticText text;
    // The logical cell whose top-left corner anchors a decoration; not read in header sections.
    QPoint cell{0, 0};
    // Qt::Alignment bits; Qt::AlignLeft | Qt::AlignVCenter by default.
    int alignment = 0x1 | 0x80;
    // 0 and 1 are the kit's kinds, 100 and above a subclass's own; others are not painted.
    int kind = 0;
};

} // namespace Scheduling
