// Icons built from the theme's files: one SVG file per icon name, mode and state, found through
// the "vlrn" search paths that the application theme sets; tinted icons and colour swatches.
#pragma once

#include <QIcon>
#include <QList>
#include <QPair>
#include <QPixmap>
#include <QString>
#include <QStringView>

#include <initializer_list>
#include <utility>

class QColor;
class QPalette;
class QStyle;

using ThemeIconVariant = std::pair<QIcon::Mode, QIcon::State>;

// The file-name suffix of a mode and state: "_active", "_active_disabled", "_disabled",
// "_selected", or none.
QString themeIconSuffix(QIcon::Mode mode, QIcon::State state);

// An icon with the file "vlrn:/icons/<name><suffix>.svg" of each variant that exists; variants
// without a file are left out, so the icon may be null.
QIcon createThemeIcon(QStringView name, std::initializer_list<ThemeIconVariant> variants);
QIcon createThemeIcon(QStringView name, const QList<QPair<QIcon::Mode, QIcon::State>>& variants);

// "vlrn:/icons/<name>.svg".
QString themeIconPath(const QString& name);

// The icon at path, size × size, tinted in the palette's Button colour (Normal, Off) and
// ButtonText colour (Normal, On).
QIcon tintedThemeIcon(const QString& path, const QPalette& palette, int size);

// Every pixel set to colour, keeping the pixel's alpha.
QPixmap tintPixmap(const QPixmap& pixmap, const QColor& colour);

// A round swatch of colour, size × size, outlined in the style palette's WindowText colour (the
// application palette's when style is null); a null pixmap for a size of zero or less.
QPixmap colourSwatchPixmap(const QStyle* style, const QColor& colour, int size);
QIcon colourSwatchIcon(const QStyle* style, const QColor& colour, int size);
