// Small drawing utilities shared by the canvas and the widgets: screen resolution figures, the
// lookup of a high-resolution ("@2x") variant of an image file, icons and pixmaps built from
// image files, pixmap drawing at natural size, multi-line text elided on its last line, and the
// scaling of the fixed pixel lengths in the widget code. GUI thread only.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

class QFont;
class QPainter;

int screenDpiX();
int screenDpiY();
int screenDpi();
// A logical DPI snapped to a whole multiple of 96, as screenDpiX and screenDpiY report it.
int snappedDpi(qreal logicalDpi);

// The "@2x." variant of path when the screen scale (fixed at the first call) is above 1.5 and
// that file exists; otherwise the path (rebuilt from its folder, base name and suffix when it
// exists under that form).
QString highResolutionPath(const QString& path);
// The same lookup for a given screen scale.
QString highResolutionPathAt(const QString& path, double scale);

QIcon iconFromFiles(const QStringList& paths);
QPixmap pixmapFromFile(const QString& path, int size);
QPixmap pixmapFromFile(const QString& path, int width, int height);
QPixmap loadPixmap(const QString& path);

void drawPixmapAt(QPainter* painter, const QPixmap& pixmap, double x, double y);
void drawPixmapAt(QPainter* painter, const QPointF& point, const QPixmap& pixmap);
void drawPixmapInto(QPainter* painter, const QRectF& target, const QPixmap& pixmap);

// Draws text wrapped into rect in at most maxLines lines (at least one), eliding the last line
// that fits at the right; a line feed starts a new line, and the last line shows the rest of the
// text with its line feeds as blanks. flags: Qt alignment flags.
void drawElidedText(QPainter* painter, const QRectF& rect, const QString& text, int flags,
                    uint maxLines);
// Whether drawElidedText would show the whole text: it wraps into at most maxLines lines of
// rect's width (as many as rect's height holds, at least one) with no line wider than rect.
bool wrappedTextFits(const QFont& font, const QRectF& rect, const QString& text, uint maxLines);
// The lines text takes when wrapped at width as drawElidedText wraps it (a line feed starts a
// new line), each without its trailing blanks; a word wider than width keeps a line of its own.
QStringList wrappedLines(const QFont& font, double width, const QString& text);
// The same with a signed line limit, as the card drawing asks for it; a limit below one draws
// one line.
void drawTextLines(QPainter* painter, const QRectF& rect, const QString& text, int flags,
                   int maxLines);

// The display length of a length in logical pixels; unchanged on this platform.
double scaledPixels(double length);
int scaledPixels(int length);
uint scaledPixels(uint length);
