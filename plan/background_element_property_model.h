// The one background image being added or re-edited in the canvas helper: its file, the part of
// it that is shown (the clip) and its real-world scale, given as a line drawn on the image and
// that line's real length. The helper pages and the crop and scale scene bind their editors to
// its numbered properties; the background model loads elements into it and builds the element to
// store from it. It never touches the project.
#pragma once

#include "zelkor_core/image_file_picture.h"
#include "zelkor_widgets/abstract_property_model.h"

#include <QDateTime>
#include <QLineF>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QUuid>

class BackgroundElement;

class BackgroundElementPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    enum Property {
        ImagePath = 0,
        ImageSize = 1,
        ScaleLine = 2,
        ScaleLineStart = 3,
        ScaleLineEnd = 4,
        PixelLength = 5,
        RealLength = 6,
        ClipRect = 8,
        ClipLeft = 9,
        ClipTop = 10,
        ClipWidth = 11,
        ClipHeight = 12,
    };

    // The canvas model's property 0 is the canvas length unit; it is not owned.
    BackgroundElementPropertyModel(AbstractPropertyModel* canvasModel, QObject* parent = nullptr);

    QVariant value(int propertyId) const override;
    // Only the image path is reported as applied; other edits answer false.
    bool setValue(int propertyId, const QVariant& value) override;
    QAction* action(int actionId) const override;
    std::vector<int> propertyIds() const override;
    void retranslate() override;

    // True when the path changed.
    bool setImagePath(const QString& path);
    // projectCopy is the file the project keeps of the element's image; the image is read from it
    // when the element's own file is gone (a project opened on another machine), and the built
    // element then keeps the stored image instead of importing its file again.
    void loadFromElement(const BackgroundElement& element, const QString& projectCopy = QString());
    // Back to the empty element of a new image.
    void reset();
    // The element to store, flag 0: no image id yet (its file is imported on storing), unless
    // the image is read from the project's copy, which it keeps.
    BackgroundElement toElement() const;
    // The clip becomes the whole image.
    void resetClip();
    void updateStyle();

    // Whether the file decodes to a picture; its header alone is not enough: a file cut off
    // after the header names a size but holds no picture. The file is decoded unless it was read
    // here before and is unchanged since; the pixels read for a new image path wait for
    // takePicture, so that the image is decoded once on its way to the scene that shows it.
    bool readsAsPicture(const QString& path);
    // Why the picture of the file that readsAsPicture found not to read was refused (its size
    // and form and what to do instead); empty when it was read, or is no picture at all.
    QString refusalOf(const QString& path) const;
    // The picture of the image file, whole, for the scene that shows it: the one read by
    // readsAsPicture when that file is unchanged, else read now. The model keeps no pixels
    // after it.
    ImageFilePicture takePicture();
    // Whether readsAsPicture read a picture of the image file that the scene has yet to take:
    // also when the scene shows that file already but the file has changed since.
    bool hasPictureWaiting() const;

    QString imagePath() const { return m_imagePath; }
    // The file the image is read from: the image path, or the project's copy standing in for it.
    QString imageFile() const { return m_imageFile; }
    QSize imageSize() const { return m_imageSize; }
    QRect clipRect() const { return m_clipRect; }
    QPointF position() const { return m_position; }
    QAction* resetAction() const { return m_resetAction; }

private:
    void setScaleLine(const QLineF& line);
    void setScaleLinePoint(int propertyId, const QPointF& point);
    void setPixelLength(double length);
    void setRealLength(double length);
    void setClipRect(const QRect& rect);
    void setClipLeft(int left);
    void setClipTop(int top);
    void setClipWidth(int width);
    void setClipHeight(int height);
    void followLineLength();
    void announce(std::initializer_list<int> ids);
    void announceAll();
    void updateResetAction();
    // The file's header size, taken from its last reading when the file is unchanged since.
    QSize imageSizeOf(const QString& path) const;
    bool wasReadUnchanged(const QString& path) const;
    ImageFilePicture readPicture(const QString& path);

    AbstractPropertyModel* m_canvasModel;
    QString m_imagePath;
    QString m_imageFile;
    // The stored image that a project copy stands for; null when the image path is read.
    QUuid m_keptImageId;
    QSize m_imageSize{-1, -1};
    QLineF m_scaleLine;
    double m_pixelLength = 1.0;
    double m_realLength = 1.0;
    QRect m_clipRect;
    QPointF m_position;
    QAction* m_resetAction;
    // The last file decoded here, as it was then, and what the decoding found.
    struct FileReading
    {
        QString path;
        qint64 bytes = -1;
        QDateTime modified;
        QDateTime changed;
        bool decodes = false;
        QSize imageSize{-1, -1};
        QString refusal;
    };
    static bool isUnchangedSince(const FileReading& reading, const QString& path);
    FileReading m_lastReading;
    // The pixels of m_lastReading while they wait for takePicture.
    ImageFilePicture m_readPicture;
    // The file as it was when the scene last took its picture.
    FileReading m_shownReading;
    // readsAsPicture found the image file changed since it was shown: setting the same path
    // again loads it anew.
    bool m_reloadImage = false;
};
