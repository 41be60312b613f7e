#include "touch/appengine/theme_library_model.h"

#include "touch/base/theme_library.h"

#include <QImageReader>
#include <QPixmap>

namespace {

QPixmap readPreview(const QString& path)
{
    QImageReader reader(path);
    return QPixmap::fromImageReader(&reader);
}

} // namespace

ThemeLibraryModel::ThemeLibraryModel(QObject* parent) : QStandardItemModel(parent)
{
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this, &ThemeLibraryModel::forgetItems);
}

void ThemeLibraryModel::forgetItems()
{
    m_themeItems.clear();
    m_skinItems.clear();
}

void ThemeLibraryModel::rebuild(const Touch::ThemeLibrary& library)
{
    for (int index = 0; index < library.count(); ++index) {
        const Touch::ThemeDescription& theme = *library.at(index);
        auto* themeItem = new QStandardItem;
        themeItem->setData(theme.name, NameRole);
        themeItem->setData(theme.uuid, UuidRole);
        themeItem->setData(readPreview(Touch::ThemeLibrary::previewPath(theme.files)), PreviewRole);
        invisibleRootItem()->appendRow(themeItem);
        m_themeItems.emplace(theme.uuid, themeItem);
        auto& skins = m_skinItems[theme.uuid];
        for (const Touch::ThemeDescription::Skin& skin : theme.skins) {
            auto* skinItem = new QStandardItem;
            skinItem->setData(int(skin.id), SkinIdRole);
            skinItem->setData(skin.name, NameRole);
            const auto preview = theme.files.skinPreviews.find(skin.id);
            const QString file =
                preview == theme.files.skinPreviews.end() ? QString() : preview->second;
            skinItem->setData(readPreview(theme.files.folderPath + QLatin1Char('/') + file),
                              PreviewRole);
            themeItem->appendRow(skinItem);
            skins.emplace(skin.id, skinItem);
        }
    }
    for (const Touch::ThemeLibrary::RefusedTheme& refused : library.refusedThemes()) {
        auto* item = new QStandardItem;
        // The theme list shows the item's name: here what is wrong, which names the theme.
        item->setData(refused.message, NameRole);
        item->setData(refused.message, MessageRole);
        item->setData(refused.message, Qt::ToolTipRole);
        item->setFlags(Qt::NoItemFlags);
        invisibleRootItem()->appendRow(item);
    }
}

QModelIndex ThemeLibraryModel::themeIndex(const QUuid& theme) const
{
    const auto found = m_themeItems.find(theme);
    return found == m_themeItems.end() ? QModelIndex() : found->second->index();
}

QModelIndex ThemeLibraryModel::skinIndex(const QUuid& theme, std::uint8_t skinId) const
{
    const auto skins = m_skinItems.find(theme);
    if (skins == m_skinItems.end())
        return QModelIndex();
    const auto found = skins->second.find(skinId);
    return found == skins->second.end() ? QModelIndex() : found->second->index();
}
