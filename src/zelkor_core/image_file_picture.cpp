#include "zelkor_core/image_file_picture.h"

#include <QFileInfo>
#include <QImageReader>

ImageFilePicture readImageFilePicture(const QString& fileName, const QRect& sourceRect)
{
    ImageFilePicture read;
    if (!QFileInfo(fileName).exists())
        return read;
    QImageReader reader(fileName);
    read.imageSize = reader.size();
    reader.setClipRect(sourceRect);
    read.picture = reader.read();
    read.size = read.picture.size();
    return read;
}
