#include "widgets/theme_fonts.h"

#include <QApplication>

namespace {

QFont applicationFontAt(int pointSize)
{
    QFont font = QApplication::font();
    font.setPointSize(pointSize);
    return font;
}

} // namespace

QFont titleFont()
{
    QFont font = applicationFontAt(24);
    font.setWeight(QFont::Light);
    return font;
}

QFont headingFont()
{
    return applicationFontAt(15);
}

QFont detailFont()
{
    return applicationFontAt(12);
}
