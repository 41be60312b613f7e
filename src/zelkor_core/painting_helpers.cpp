#include "zelkor_core/painting_helpers.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

QScreen* primaryScreenFor96Check()
{
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return nullptr;
    return QGuiApplication::primaryScreen();
}

} // namespace

int snappedDpi(qreal logicalDpi)
{
    return qRound(logicalDpi / 96.0) * 96;
}

int screenDpiX()
{
    QScreen* screen = primaryScreenFor96Check();
    return screen ? snappedDpi(screen->logicalDotsPerInchX()) : 96;
}

int screenDpiY()
{
    QScreen* screen = primaryScreenFor96Check();
    return screen ? snappedDpi(screen->logicalDotsPerInchY()) : 96;
}

int screenDpi()
{
    QScreen* screen = primaryScreenFor96Check();
    return screen ? qRound(screen->logicalDotsPerInch()) : 96;
}

QString highResolutionPathAt(const QString& path, double scale)
{
    const QString infix = scale > 1.5 ? QStringLiteral("@2x.") : QStringLiteral(".");
    const QFileInfo info(path);
    const QString candidate =
        info.path() + QLatin1Char('/') + info.baseName() + infix + info.completeSuffix();
    return QFile::exists(candidate) ? candidate : path;
}

QString highResolutionPath(const QString& path)
{
    // The screen scale is taken once, at the first lookup, and kept for the whole run.
    static const double scale = screenDpi() / 96.0;
    return highResolutionPathAt(path, scale);
}

QIcon iconFromFiles(const QStringList& paths)
{
    QIcon icon;
    for (const QString& path : paths) {
        if (!QFile::exists(path))
            continue;
        icon.addFile(path, QSize(), QIcon::Normal, QIcon::Off);
        const QString highRes = highResolutionPath(path);
        if (highRes != path)
            icon.addFile(highRes, QSize(), QIcon::Normal, QIcon::Off);
    }
    return icon;
}

QPixmap pixmapFromFile(const QString& path, int size)
{
    return pixmapFromFile(path, size, size);
}

QPixmap pixmapFromFile(const QString& path, int width, int height)
{
    return iconFromFiles(QStringList{path}).pixmap(QSize(width, height), QIcon::Normal, QIcon::Off);
}

QPixmap loadPixmap(const QString& path)
{
    return QPixmap(highResolutionPath(path), nullptr, Qt::AutoColor);
}

void drawPixmapAt(QPainter* painter, const QPixmap& pixmap, double x, double y)
{
    painter->drawPixmap(QRectF(x, y, pixmap.width(), pixmap.height()), pixmap, QRectF());
}

void drawPixmapAt(QPainter* painter, const QPointF& point, const QPixmap& pixmap)
{
    drawPixmapAt(painter, pixmap, point.x(), point.y());
}

void drawPixmapInto(QPainter* painter, const QRectF& target, const QPixmap& pixmap)
{
    painter->drawPixmap(target, pixmap, QRectF());
}

void drawElidedText(QPainter* painter, const QRectF& rect, const QString& text, int flags,
                    uint maxLines)
{
    const QFontMetricsF metrics(painter->font());
    const qreal spacing = metrics.lineSpacing();
    const double fitting = spacing > 0 ? std::floor(rect.height() / spacing) : 1.0;
    const uint lineLimit = uint(std::max(1.0, std::min(double(maxLines), fitting)));

    // QTextLayout does not break at line feeds; it does at line separators.
    QString laidOut = text;
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, painter->font());
    QTextOption option;
    option.setAlignment(Qt::Alignment(flags & 0xff));
    layout.setTextOption(option);
    std::vector<QTextLine> lines;
    layout.beginLayout();
    while (lines.size() < lineLimit) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(rect.width());
        lines.push_back(line);
    }
    layout.endLayout();

    const qreal used = qreal(lines.size()) * spacing;
    qreal y = rect.top();
    if ((flags & (Qt::AlignBottom | Qt::AlignVCenter | Qt::AlignBaseline)) &&
        rect.height() >= used) {
        if (flags & Qt::AlignBottom)
            y += rect.height() - used;
        else if (flags & Qt::AlignVCenter)
            y += (rect.height() - used) / 2;
    }

    for (size_t i = 0; i < lines.size(); ++i) {
        if (rect.bottom() >= y + 2 * spacing && i + 1 < lines.size()) {
            if (lines[i].naturalTextWidth() <= rect.width() + 1) {
                lines[i].draw(painter, QPointF(rect.left(), y));
            } else {
                // A word wider than the line is not broken by the layout; it is cut with an
                // ellipsis on its own line instead of running over the rect.
                QString part = laidOut.mid(lines[i].textStart(), lines[i].textLength());
                part.remove(QChar::LineSeparator);
                painter->drawText(QRectF(rect.left(), y, rect.width(), spacing),
                                  (flags & 0x1f) | Qt::TextSingleLine,
                                  metrics.elidedText(part.trimmed(), Qt::ElideRight, rect.width()));
            }
            y += spacing;
            continue;
        }
        // The rest of the text on this one line: its line breaks become blanks.
        QString rest = laidOut.mid(lines[i].textStart());
        rest.replace(QChar::LineSeparator, QLatin1Char(' '));
        const QString elided = metrics.elidedText(rest, Qt::ElideRight, rect.width());
        painter->drawText(QRectF(rect.left(), y, rect.width(), spacing),
                          (flags & 0x1f) | Qt::TextSingleLine, elided);
        break;
    }
}

bool wrappedTextFits(const QFont& font, const QRectF& rect, const QString& text, uint maxLines)
{
    const QFontMetricsF metrics(font);
    const qreal spacing = metrics.lineSpacing();
    const double fitting = spacing > 0 ? std::floor(rect.height() / spacing) : 1.0;
    const uint lineLimit = uint(std::max(1.0, std::min(double(maxLines), fitting)));
    QString laidOut = text;
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, font);
    layout.beginLayout();
    uint count = 0;
    bool fits = true;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(rect.width());
        // A word wider than the line runs over it.
        if (++count > lineLimit || line.naturalTextWidth() > rect.width() + 1) {
            fits = false;
            break;
        }
    }
    layout.endLayout();
    return fits;
}

QStringList wrappedLines(const QFont& font, double width, const QString& text)
{
    QString laidOut = text;
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, font);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        QString part = laidOut.mid(line.textStart(), line.textLength());
        part.remove(QChar::LineSeparator);
        while (!part.isEmpty() && part.back().isSpace())
            part.chop(1);
        lines << part;
    }
    layout.endLayout();
    return lines;
}

void drawTextLines(QPainter* painter, const QRectF& rect, const QString& text, int flags,
                   int maxLines)
{
    drawElidedText(painter, rect, text, flags, uint(std::max(1, maxLines)));
}

double scaledPixels(double length)
{
    return length;
}
int scaledPixels(int length)
{
    return length;
}
uint scaledPixels(uint length)
{
    return length;
}
