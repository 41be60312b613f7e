#include "widgets/tovik_progress_bar.h"

QSize TovikProgressBar::minimumSizeHint() const
{
    return sizeHint();
}
