// The tags of the stations' skin tag set, each with the skin linked to it, for the page that
// links skins to tags; a click on a tag reports it. Follows the coordinator's skin tag set.
#pragma once

#include <QModelIndex>
#include <QWidget>

#include <cstdint>

class QListView;
class TaggedSkinsModel;
class ThemeModelCoordinator;
class TovikItemDelegate;

class SelectSkinTagWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SelectSkinTagWidget(ThemeModelCoordinator* coordinator, QWidget* parent = nullptr);

    QListView* view() const { return m_view; }

signals:
    void tagSelected(const QModelIndex& index);

private:
    void showTagSet(bool hasTagSet, std::uint32_t tagSetId);

    TaggedSkinsModel* m_model;
    QListView* m_view;
};
