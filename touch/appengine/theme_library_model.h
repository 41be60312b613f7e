// The installed touch themes as an item model: one top-level item per theme in the library's
// load order, with its skins as children; each item carries its uuid or skin id, preview picture
// and name. The station configuration helper picks a theme and skins from it. Themes the library
// refused follow as disabled items without uuid, carrying the reason.
#pragma once

#include <QModelIndex>
#include <QStandardItemModel>
#include <QUuid>

#include <cstdint>
#include <map>

class QStandardItem;

namespace Touch {
class ThemeLibrary;
}

class ThemeLibraryModel : public QStandardItemModel
{
    Q_OBJECT

public:
    enum Role {
        UuidRole = Qt::UserRole + 1,
        SkinIdRole = Qt::UserRole + 2,
        PreviewRole = Qt::UserRole + 3,
        NameRole = Qt::UserRole + 4,
        // On a refused theme's item: what is wrong with it.
        MessageRole = Qt::UserRole + 5
    };

    explicit ThemeLibraryModel(QObject* parent = nullptr);

    // Appends the library's themes to what the model holds; clear() empties it.
    void rebuild(const Touch::ThemeLibrary& library);
    QModelIndex themeIndex(const QUuid& theme) const;
    QModelIndex skinIndex(const QUuid& theme, std::uint8_t skinId) const;

private:
    void forgetItems();

    std::map<QUuid, QStandardItem*> m_themeItems;
    std::map<QUuid, std::map<std::uint8_t, QStandardItem*>> m_skinItems;
};
