#include "widgets/tovik_title_label.h"

#include "widgets/theme_fonts.h"

TovikTitleLabel::TovikTitleLabel(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setFont(titleFont());
}
