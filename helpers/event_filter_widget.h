// The schedule's filter panel: the schedulable tag sets ("Tag events") and the spaces ("Scene
// events") as check rows above and below a splitter. A click reports the wish through the two
// visibility signals; the receiver changes the schedule view state, and the rows follow it. The
// splitter position is kept in the view state.
#pragma once

#include "archive/object_base.h"
#include "zelkor_widgets/translatable_widget.h"

#include <QWidget>

class CheckedVisibleSpacesModel;
class CheckedVisibleTagSetModel;
class QAbstractItemModel;
class QLabel;
class QListView;
class QSplitter;
class ScheduleColourScheme;
class TagModel;

class EventFilterWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    EventFilterWidget(TagModel* tagModel, QAbstractItemModel* spaceModel,
                      ScheduleColourScheme* colours, QWidget* parent = nullptr);

    QSplitter* splitter() const { return m_splitter; }
    QListView* tagSetList() const { return m_tagSetList; }
    QListView* spaceList() const { return m_spaceList; }
    CheckedVisibleTagSetModel* tagSetModel() const { return m_tagSetModel; }
    CheckedVisibleSpacesModel* spacesModel() const { return m_spacesModel; }

    // Writes the splitter's state into the view state in a transaction of its own.
    void saveSplitterPosition() const;

signals:
    void tagSetVisibilityChanged(Archive::ObjectId tagSetId, bool visible);
    void spaceVisibilityChanged(Archive::ObjectId spaceId, bool visible);

protected:
    void retranslate() override;

private:
    QLabel* m_tagEventsLabel = nullptr;
    QListView* m_tagSetList = nullptr;
    QLabel* m_sceneEventsLabel = nullptr;
    QListView* m_spaceList = nullptr;
    QSplitter* m_splitter = nullptr;
    CheckedVisibleTagSetModel* m_tagSetModel = nullptr;
    CheckedVisibleSpacesModel* m_spacesModel = nullptr;
};
