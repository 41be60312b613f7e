// ImageLayer: a compositor layer that shows an image file (a floor plan, a photograph), or only a
// region of it, at its natural size or fitted into the layer's rectangle. The image is read
// synchronously when the file or region changes; only the region is decoded, which keeps large
// plan images cheap. A missing file paints nothing. Where the region passes the image's edges,
// the picture is drawn at its place in the region and the rest of the region shows what the
// file has there, nothing: black for an opaque picture, nothing for one with alpha, as Qt's
// reader fills a region outside an image. GUI thread only.
#pragma once

#include "zelkor_core/compositable_layer.h"
#include "zelkor_core/image_file_picture.h"

#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

class ImageLayer : public CompositableLayer
{
    Q_OBJECT
public:
    enum ScaleMode { NaturalSize = 0, FitInside = 1, FillExpanding = 2, Stretch = 3 };

    explicit ImageLayer(QObject* parent = nullptr);

    QRectF paintRect() const override;
    void paint(QPainter* painter) override;

    void setImage(const QString& fileName, const QRect& sourceRect);
    // Shows the picture already read from that region of the file (readImageFilePicture)
    // without reading the file again; nothing when file and region are the current ones.
    void setImage(const QString& fileName, const QRect& sourceRect, ImageFilePicture read);
    void setFileName(const QString& fileName);
    void setSourceRect(const QRect& sourceRect);
    void setScaleMode(int mode);

    // Where the image is drawn, in scene coordinates, before snapping to whole pixels.
    QRectF imageRect() const;

    QString fileName() const { return m_fileName; }
    QRect sourceRect() const { return m_sourceRect; }
    QPixmap pixmap() const { return m_pixmap; }
    QSize imageSize() const { return m_imageSize; }
    int scaleMode() const { return m_scaleMode; }
    // Where the picture lies in the region (ImageFilePicture::area).
    QRect pictureArea() const { return m_pictureArea; }
    // Why the file's picture was not read; empty when it was, or when the file is no picture.
    QString refusal() const { return m_refusal; }

private:
    QString m_fileName;
    QRect m_sourceRect;
    QPixmap m_pixmap;
    QSize m_imageSize{-1, -1};
    int m_scaleMode = NaturalSize;
    QRect m_pictureArea;
    QString m_refusal;
};
