#include "background_element_property_model.h"

#include "model/background_element.h"
#include "widgets/theme_icons.h"
#include "zelkor_core/image_file_picture.h"
#include "zelkor_core/length_unit.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

QSize readImageSize(const QString& path)
{
    if (path.isEmpty())
        return {-1, -1};
    return imageFileSize(path);
}

} // namespace

BackgroundElementPropertyModel::BackgroundElementPropertyModel(AbstractPropertyModel* canvasModel,
                                                               QObject* parent)
    : AbstractPropertyModel(parent), m_canvasModel(canvasModel), m_resetAction(new QAction(this))
{
    m_resetAction->setEnabled(false);
    connect(m_resetAction, &QAction::triggered, this, &BackgroundElementPropertyModel::resetClip);
    retranslate();
    updateStyle();
}

std::vector<int> BackgroundElementPropertyModel::propertyIds() const
{
    return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
}

QAction* BackgroundElementPropertyModel::action(int actionId) const
{
    return actionId == ImagePath ? m_resetAction : nullptr;
}

void BackgroundElementPropertyModel::retranslate()
{
    m_resetAction->setText(
        QCoreApplication::translate("BackgroundElementPropertyModel", "Reset to image size"));
    m_resetAction->setToolTip(QString());
}

void BackgroundElementPropertyModel::updateStyle()
{
    m_resetAction->setIcon(
        createThemeIcon(u"reset", {{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}}));
}

QVariant BackgroundElementPropertyModel::value(int propertyId) const
{
    switch (propertyId) {
    case ImagePath:
        return m_imagePath;
    case ImageSize:
        return m_imageSize;
    case ScaleLine:
        return m_scaleLine;
    case ScaleLineStart:
        return m_scaleLine.p1();
    case ScaleLineEnd:
        return m_scaleLine.p2();
    case PixelLength:
        return m_pixelLength;
    case RealLength:
        return m_realLength;
    case ClipRect:
        return m_clipRect;
    case ClipLeft:
        return m_clipRect.left();
    case ClipTop:
        return m_clipRect.top();
    case ClipWidth:
        return m_clipRect.width();
    case ClipHeight:
        return m_clipRect.height();
    default:
        return {};
    }
}

bool BackgroundElementPropertyModel::setValue(int propertyId, const QVariant& value)
{
    switch (propertyId) {
    case ImagePath:
        return setImagePath(value.toString());
    case ScaleLine:
        setScaleLine(value.toLineF());
        break;
    case ScaleLineStart:
    case ScaleLineEnd:
        setScaleLinePoint(propertyId, value.toPointF());
        break;
    case PixelLength:
        setPixelLength(value.toDouble());
        break;
    case RealLength:
        setRealLength(value.toDouble());
        break;
    case ClipRect:
        setClipRect(value.toRect());
        break;
    case ClipLeft:
        setClipLeft(value.toInt());
        break;
    case ClipTop:
        setClipTop(value.toInt());
        break;
    case ClipWidth:
        setClipWidth(value.toInt());
        break;
    case ClipHeight:
        setClipHeight(value.toInt());
        break;
    default:
        break;
    }
    return false;
}

bool BackgroundElementPropertyModel::setImagePath(const QString& path)
{
    // The same path is taken again when its file was found changed since it was shown: the
    // file holds another picture now, which starts like a newly chosen one.
    const bool reload = std::exchange(m_reloadImage, false) && path == m_imageFile;
    if (path == m_imagePath && !reload)
        return false;
    m_imagePath = path;
    m_imageFile = path;
    m_keptImageId = QUuid();
    m_imageSize = imageSizeOf(path);
    m_scaleLine = QLineF();
    m_pixelLength = 1.0;
    const auto unit =
        Zelkor::lengthUnitFromVariant(m_canvasModel ? m_canvasModel->value(0) : QVariant());
    m_realLength = unit == Zelkor::LengthUnit::None ? 10.0 : 1.0;
    m_clipRect = QRect(QPoint(0, 0), m_imageSize.isValid() ? m_imageSize : QSize(0, 0));
    announceAll();
    updateResetAction();
    return true;
}

void BackgroundElementPropertyModel::loadFromElement(const BackgroundElement& element,
                                                     const QString& projectCopy)
{
    m_reloadImage = false;
    m_imagePath = element.getImageName();
    m_imageFile = m_imagePath;
    m_keptImageId = QUuid();
    m_imageSize = readImageSize(m_imagePath);
    if (!QFileInfo(m_imagePath).isFile() && !element.getImageId().isNull()) {
        const QSize copySize = readImageSize(projectCopy);
        if (copySize.isValid()) {
            m_imageFile = projectCopy;
            m_keptImageId = element.getImageId();
            m_imageSize = copySize;
        }
    }
    m_scaleLine = QLineF();
    const double scale = element.getScale();
    // Scales from damaged data would give no usable length pair: they load as scale 1.
    const bool usable = std::isfinite(scale) && scale > 0 && scale < 1e9;
    m_realLength = usable ? std::ceil(scale) : 1.0;
    m_pixelLength = usable ? m_realLength / scale : 1.0;
    m_clipRect = wholePixelRegion(element.getCropRect());
    m_position = element.getPosition();
    announceAll();
    updateResetAction();
}

void BackgroundElementPropertyModel::reset()
{
    m_reloadImage = false;
    m_imagePath.clear();
    m_imageFile.clear();
    m_keptImageId = QUuid();
    m_imageSize = QSize(-1, -1);
    m_scaleLine = QLineF();
    m_pixelLength = 1.0;
    m_realLength = 1.0;
    m_clipRect = QRect();
    m_position = QPointF();
    announceAll();
    updateResetAction();
}

BackgroundElement BackgroundElementPropertyModel::toElement() const
{
    BackgroundElement element;
    element.id = Archive::INVALID_OBJECT;
    element.setImageId(m_keptImageId);
    element.setImageName(m_imagePath);
    element.setScale(m_realLength / m_pixelLength);
    element.setPosition(m_position);
    element.setCropRect(
        QRectF(m_clipRect.left(), m_clipRect.top(), m_clipRect.width(), m_clipRect.height()));
    element.setFlags(0);
    return element;
}

void BackgroundElementPropertyModel::resetClip()
{
    setClipRect(QRect(0, 0, m_imageSize.width(), m_imageSize.height()));
}

void BackgroundElementPropertyModel::setScaleLine(const QLineF& line)
{
    if (line == m_scaleLine)
        return;
    m_scaleLine = line;
    announce({ScaleLineStart, ScaleLineEnd, ScaleLine});
    followLineLength();
}

void BackgroundElementPropertyModel::setScaleLinePoint(int propertyId, const QPointF& point)
{
    const QPointF current = propertyId == ScaleLineStart ? m_scaleLine.p1() : m_scaleLine.p2();
    if (point == current)
        return;
    if (propertyId == ScaleLineStart)
        m_scaleLine.setP1(point);
    else
        m_scaleLine.setP2(point);
    announce({propertyId, ScaleLine});
    followLineLength();
}

void BackgroundElementPropertyModel::followLineLength()
{
    const double length = m_scaleLine.length();
    if (length == m_pixelLength)
        return;
    m_pixelLength = length;
    announce({PixelLength});
}

void BackgroundElementPropertyModel::setPixelLength(double length)
{
    if (length == m_pixelLength)
        return;
    m_pixelLength = length;
    if (!m_scaleLine.isNull()) {
        m_scaleLine = QLineF();
        announce({ScaleLineStart, ScaleLineEnd, ScaleLine});
    }
    announce({PixelLength});
}

void BackgroundElementPropertyModel::setRealLength(double length)
{
    if (length == m_realLength)
        return;
    m_realLength = length;
    announce({RealLength});
}

void BackgroundElementPropertyModel::setClipRect(const QRect& rect)
{
    const QRect clipped =
        rect.normalized() & QRect(0, 0, m_imageSize.width(), m_imageSize.height());
    if (clipped != m_clipRect) {
        m_clipRect = clipped;
        announce({ClipRect, ClipLeft, ClipTop, ClipWidth, ClipHeight});
    }
    updateResetAction();
}

void BackgroundElementPropertyModel::setClipLeft(int left)
{
    const int imageWidth = m_imageSize.width();
    left = std::clamp(left, 0, std::max(0, imageWidth - 1));
    if (left != m_clipRect.left()) {
        const int width = std::min(m_clipRect.width(), imageWidth - left);
        m_clipRect.setLeft(left);
        m_clipRect.setRight(left + width - 1);
        announce({ClipLeft, ClipWidth, ClipRect});
    }
    updateResetAction();
}

void BackgroundElementPropertyModel::setClipTop(int top)
{
    const int imageHeight = m_imageSize.height();
    top = std::clamp(top, 0, std::max(0, imageHeight - 1));
    if (top != m_clipRect.top()) {
        const int height = std::min(m_clipRect.height(), imageHeight - top);
        m_clipRect.setTop(top);
        m_clipRect.setBottom(top + height - 1);
        announce({ClipTop, ClipHeight, ClipRect});
    }
    updateResetAction();
}

void BackgroundElementPropertyModel::setClipWidth(int width)
{
    width = std::clamp(width, 1, std::max(1, m_imageSize.width()));
    if (width != m_clipRect.width()) {
        m_clipRect.setRight(m_clipRect.left() + width - 1);
        announce({ClipWidth, ClipRect});
    }
    updateResetAction();
}

void BackgroundElementPropertyModel::setClipHeight(int height)
{
    height = std::clamp(height, 1, std::max(1, m_imageSize.height()));
    if (height != m_clipRect.height()) {
        m_clipRect.setBottom(m_clipRect.top() + height - 1);
        announce({ClipHeight, ClipRect});
    }
    updateResetAction();
}

bool BackgroundElementPropertyModel::isUnchangedSince(const FileReading& reading,
                                                      const QString& path)
{
    if (path.isEmpty() || path != reading.path)
        return false;
    // A file rewritten and given back its modification time (a restore, a copy that keeps
    // times) has the same size and time but a new change time.
    const QFileInfo info(path);
    return info.exists() && info.size() == reading.bytes &&
           info.lastModified() == reading.modified && info.metadataChangeTime() == reading.changed;
}

bool BackgroundElementPropertyModel::wasReadUnchanged(const QString& path) const
{
    return isUnchangedSince(m_lastReading, path);
}

QSize BackgroundElementPropertyModel::imageSizeOf(const QString& path) const
{
    if (wasReadUnchanged(path) && m_lastReading.decodes)
        return m_lastReading.imageSize;
    return readImageSize(path);
}

ImageFilePicture BackgroundElementPropertyModel::readPicture(const QString& path)
{
    const QFileInfo info(path);
    ImageFilePicture read = readImageFilePicture(path, QRect());
    m_lastReading.path = path;
    m_lastReading.bytes = info.size();
    m_lastReading.modified = info.lastModified();
    m_lastReading.changed = info.metadataChangeTime();
    m_lastReading.decodes = read.imageSize.isValid() && !read.picture.isNull();
    m_lastReading.imageSize = read.imageSize;
    m_lastReading.refusal = read.refusal;
    m_readPicture = ImageFilePicture();
    return read;
}

bool BackgroundElementPropertyModel::readsAsPicture(const QString& path)
{
    if (wasReadUnchanged(path))
        return m_lastReading.decodes;
    ImageFilePicture read = readPicture(path);
    // The scene already shows the current image; pixels wait only for an image still to come,
    // or for the current one when its file has changed since the scene took it.
    const bool changedSinceShown = path == m_imageFile && !isUnchangedSince(m_shownReading, path);
    if (m_lastReading.decodes && (path != m_imageFile || changedSinceShown)) {
        m_readPicture = std::move(read);
        m_reloadImage = changedSinceShown;
    }
    return m_lastReading.decodes;
}

QString BackgroundElementPropertyModel::refusalOf(const QString& path) const
{
    return wasReadUnchanged(path) ? m_lastReading.refusal : QString();
}

bool BackgroundElementPropertyModel::hasPictureWaiting() const
{
    return !m_readPicture.picture.isNull() && wasReadUnchanged(m_imageFile);
}

ImageFilePicture BackgroundElementPropertyModel::takePicture()
{
    if (m_imageFile.isEmpty())
        return ImageFilePicture();
    ImageFilePicture read = hasPictureWaiting() ? std::exchange(m_readPicture, ImageFilePicture())
                                                : readPicture(m_imageFile);
    m_shownReading = m_lastReading;
    return read;
}

void BackgroundElementPropertyModel::announce(std::initializer_list<int> ids)
{
    for (const int id : ids)
        emit valueChanged(id, value(id));
}

void BackgroundElementPropertyModel::announceAll()
{
    for (const int id : propertyIds())
        emit valueChanged(id, value(id));
}

void BackgroundElementPropertyModel::updateResetAction()
{
    m_resetAction->setEnabled(m_clipRect.width() != m_imageSize.width() ||
                              m_clipRect.height() != m_imageSize.height());
}
