#include "widgets/tovik_subtitle_label.h"

#include "widgets/theme_fonts.h"

TovikSubtitleLabel::TovikSubtitleLabel(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setFont(headingFont());
}
