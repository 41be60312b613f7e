#include "helpers/browse_for_canvas_image_helper_page.h"

#include "plan/background_element_property_model.h"
#include "zelkor_core/image_file_picture.h"
#include "zelkor_core/versioned_settings.h"

#include <QDir>
#include <QSignalBlocker>
#include <QStandardPaths>

namespace {

// Whether the file decodes to a picture. Its header alone is not enough: a file cut off after
// the header names a size but holds no picture to scale, crop or draw on the plan.
bool decodesToPicture(const QString& path, QString& refusal)
{
    const ImageFilePicture read = readImageFilePicture(path, QRect());
    refusal = read.refusal;
    return read.imageSize.isValid() && !read.picture.isNull();
}

} // namespace

BrowseForCanvasImageHelperPage::BrowseForCanvasImageHelperPage(
    QWidget* helper, BackgroundElementPropertyModel* model)
    : HelperFileBrowserPage(helper), m_model(model)
{
    if (!model)
        return;
    // The field follows the image being edited: empty for a new one, its file for a re-edit.
    connect(model, &AbstractPropertyModel::valueChanged, this, [this](int propertyId) {
        if (propertyId != BackgroundElementPropertyModel::ImagePath || !m_model)
            return;
        const QSignalBlocker blocker(this);
        setFilePath(m_model->value(BackgroundElementPropertyModel::ImagePath).toString());
    });
}

QString BrowseForCanvasImageHelperPage::settingsKey()
{
    return QStringLiteral("File/LastBackgroundImage");
}

void BrowseForCanvasImageHelperPage::retranslate()
{
    setTitle(tr("Select an image"));
    setDialogTitle(tr("Select an image"));
    setNameFilters({tr("Image files (*.png *.jpg *.bmp)")});
}

void BrowseForCanvasImageHelperPage::enter()
{
    if (!filePath().isEmpty())
        return;
    QString start =
        VersionedSettings::instance()->value(settingsKey(), QVariant(), true).toString();
    if (start.isEmpty()) {
        const QStringList pictures =
            QStandardPaths::standardLocations(QStandardPaths::PicturesLocation);
        if (!pictures.isEmpty())
            start = pictures.first();
    }
    setDefaultPath(start);
}

bool BrowseForCanvasImageHelperPage::isValid() const
{
    if (HelperFileBrowserPage::isValid())
        return true;
    return m_model && !filePath().isEmpty() && filePath() == m_model->imagePath() &&
           m_model->imageFile() != m_model->imagePath() && m_model->imageSize().isValid();
}

bool BrowseForCanvasImageHelperPage::leave(HelperLeaveReason reason)
{
    if (reason == HelperLeaveReason::Next) {
        const QString path = filePath();
        // A file that is no picture would reach the scale page with nothing to scale: the user
        // is told here, where another file can be chosen. An image kept from the project's copy
        // passes without its file; an image re-edited from its own file is checked again, as the
        // file may have been cut short since it was chosen. The model decodes the file once and
        // hands the picture on to the scene that shows it.
        const bool kept = m_model && path == m_model->imagePath() && m_model->imageFile() != path &&
                          m_model->imageSize().isValid();
        QString refusal;
        const bool readable =
            kept || (m_model ? m_model->readsAsPicture(path) : decodesToPicture(path, refusal));
        if (!readable) {
            // A picture too large in its form is named with what to do instead.
            if (m_model)
                refusal = m_model->refusalOf(path);
            const QString file = QDir::toNativeSeparators(path);
            execNotice(
                tr("The image cannot be read"),
                refusal.isEmpty()
                    ? tr("%1 is not an image that can be read. Choose another file.").arg(file)
                    : tr("%1 cannot be used as it is. %2").arg(file, refusal),
                tr("OK"));
            return false;
        }
        if (m_model)
            m_model->setValue(BackgroundElementPropertyModel::ImagePath, path);
        VersionedSettings::instance()->setValue(settingsKey(), path);
    }
    return true;
}
