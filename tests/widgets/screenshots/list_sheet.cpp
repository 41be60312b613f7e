#include "list_sheet.h"

#include "programming/presets/name_lookup.h"
#include "programming/presets/ordered_subset_of_object_ids.h"
#include "widgets/grouping_list_view.h"
#include "widgets/object_id_subset_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

const char* const sceneNames[] = {"Dawn", "Morning", "Noon", "Dusk", "Night", "Cleaning"};

class SceneNames : public NameLookup
{
public:
    QString name(unsigned int id) const override
    {
        return id < 6 ? QString::fromLatin1(sceneNames[id]) : QString::number(id);
    }
    QString lookupName(unsigned int id) const override { return name(id); }
};

QWidget* groupingList(QWidget* parent)
{
    auto* model = new QStandardItemModel(parent);
    const std::pair<const char*, const char*> rows[] = {
        {"Universe 1", "Ground floor"},
        {"Universe 2", "Ground floor"},
        {"Universe 3", "First floor"},
        {"Universe 4", "Garden and the long path to the gate"},
        {"Universe 5", "Garden and the long path to the gate"},
        {"Universe 6", "Ground floor"}};
    for (const auto& [text, group] : rows) {
        auto* item = new QStandardItem(QString::fromLatin1(text));
        item->setData(QString::fromLatin1(group), Qt::UserRole);
        model->appendRow(item);
    }
    auto* view = new GroupingListView(parent);
    view->setModel(model);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setCurrentIndex(model->index(2, 0));
    view->selectionModel()->select(model->index(2, 0), QItemSelectionModel::Select);
    view->setFixedSize(220, 260);
    return view;
}

QWidget* subsetEditor(QWidget* parent)
{
    static SceneNames names;
    auto* subset = new OrderedSubsetOfObjectIds(parent);
    auto* editor = new ObjectIdSubsetWidget(subset, &names, parent);
    editor->setIncludedTitle(QStringLiteral("Scenes in the sequence"));
    editor->setExcludedTitle(QStringLiteral("Other scenes"));
    subset->setIds({0, 1, 2, 3, 4, 5}, {3, 0, 2});
    editor->setFixedSize(280, 420);
    return editor;
}

} // namespace

QWidget* createListSheet()
{
    auto* sheet = new QWidget;
    auto* layout = new QHBoxLayout(sheet);
    auto* lists = new QVBoxLayout;
    lists->addWidget(new QLabel(QStringLiteral("Grouping list"), sheet));
    lists->addWidget(groupingList(sheet));
    lists->addStretch(1);
    layout->addLayout(lists);
    layout->addWidget(subsetEditor(sheet), 0, Qt::AlignTop);
    return sheet;
}
