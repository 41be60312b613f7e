#include "widgets/scene/preset/preset_template_library_popup.h"

#include "widgets/scene/preset/preset_template_library_list_view.h"
#include "widgets/scene/preset/tovik_preset_library_model.h"
#include "widgets/scene/preset/tovik_preset_library_sort_filter_model.h"

#include "widgets/checked_item_delegate.h"
#include "widgets/space_child_item_delegate.h"
#include "widgets/theme_fonts.h"
#include "widgets/theme_icons.h"
#include "widgets/tovik_item_delegate.h"
#include "widgets/tovik_segmented_control.h"

#include "zelkor_widgets/action_tool_tip.h"
#include "zelkor_widgets/shrink_wrapped_stacked_widget.h"

#include "programming/presets/tag_model.h"
#include "programming/presets/tovik_preset_library.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

int entryKindOf(const QModelIndex& index)
{
    return index.data(PresetTemplates::LibraryModel::ElementTypeRole).toInt();
}

} // namespace

PresetTemplateLibraryWidget::Popup::Popup(const TovikPresetLibrary& library,
                                          PresetTemplateLibraryWidget* comboBox)
    : TranslatableWidget(comboBox), m_library(library), m_comboBox(comboBox)
{
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);

    m_tagModel = new PresetTemplates::TagModel(this);
    QAbstractItemModel* entries = comboBox->model();
    connect(entries, &QAbstractItemModel::rowsInserted, this, &Popup::reloadTags);
    connect(entries, &QAbstractItemModel::rowsRemoved, this, &Popup::reloadTags);
    reloadTags();

    m_presetsModel = makeModel(TovikPresetLibrarySortFilterModel::EffectKind);
    m_presetsModel->setTagModel(m_tagModel);
    connect(m_presetsModel, &QAbstractItemModel::rowsInserted, this, &Popup::updateHiddenCount);
    connect(m_presetsModel, &QAbstractItemModel::rowsRemoved, this, &Popup::updateHiddenCount);
    m_scenesModel = makeModel(TovikPresetLibrarySortFilterModel::SceneKind);
    m_mediaModel = makeModel(TovikPresetLibrarySortFilterModel::MediaKind);
    for (QAbstractItemModel* model : {m_scenesModel, m_mediaModel}) {
        connect(model, &QAbstractItemModel::modelReset, this, &Popup::updateSegments);
        connect(model, &QAbstractItemModel::rowsInserted, this, &Popup::updateSegments);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &Popup::updateSegments);
    }

    m_backAction = new QAction(this);
    connect(m_backAction, &QAction::triggered, this, [this] { setPage(PresetsPage); });
    m_filterAction = new QAction(this);
    connect(m_filterAction, &QAction::triggered, this, [this] { setPage(FilterPage); });
    m_resetAction = new QAction(this);
    connect(m_resetAction, &QAction::triggered, m_tagModel,
            &PresetTemplates::TagModel::clearChecks);
    m_segments = new TovikSegmentedControl;
    m_segments->addItem(QString(), int(PresetsPage));
    connect(m_segments, &SegmentedControl::currentIndexChanged, this,
            [this](int index) { setPage(m_segments->itemData(index).toInt()); });
    auto* toolBar = new QToolBar;
    m_segmentsAction = toolBar->addWidget(m_segments);
    toolBar->addAction(m_backAction);
    toolBar->addAction(m_filterAction);
    toolBar->addAction(m_resetAction);

    m_presetsList = makeList(m_presetsModel);
    m_scenesList = makeList(m_scenesModel);
    m_mediaList = makeList(m_mediaModel);
    for (ListView* list : {m_presetsList, m_mediaList}) {
        auto* delegate = new TovikItemDelegate(list);
        // Names that share their start ("Colour Sequence ...") stay told apart in the narrow
        // list: a long name goes on in a second line.
        delegate->itemTemplate.options = CardStyle::ShowDecoration | CardStyle::WrapTitle;
        list->setItemDelegate(delegate);
    }
    auto* sceneDelegate = new SpaceChildItemDelegate(m_scenesList);
    sceneDelegate->setDepthRole(TovikPresetLibraryModel::SpaceOrderIndexRole);
    sceneDelegate->setColourBarsRole(TovikPresetLibraryModel::SpaceColoursRole);
    sceneDelegate->setStripeColourRole(TovikPresetLibraryModel::SpaceColourRole);
    m_scenesList->setItemDelegate(sceneDelegate);
    m_tagList = new ShrinkWrappedListView;
    m_tagList->setSelectionMode(QAbstractItemView::NoSelection);
    m_tagList->setFrameShape(QFrame::NoFrame);
    m_tagDelegate = new CheckedItemDelegate(m_tagList);
    m_tagList->setItemDelegate(m_tagDelegate);
    m_tagList->setModel(m_tagModel);

    m_stack = new ShrinkWrappedStackedWidget;
    for (QWidget* list :
         std::initializer_list<QWidget*>{m_presetsList, m_scenesList, m_mediaList, m_tagList})
        m_stack->addWidget(list);
    m_statusLabel = new QLabel;
    m_statusLabel->setAlignment(Qt::AlignCenter);
    m_statusLabel->setMargin(2);
    m_statusLabel->setFont(headingFont());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(toolBar);
    layout->addWidget(m_stack, 1);
    layout->addWidget(m_statusLabel);
    setFocusProxy(m_presetsList);

    updateSegments();
    updateActions();
    updateIcons();
}

PresetTemplateLibraryWidget::Popup::~Popup() = default;

TovikPresetLibrarySortFilterModel* PresetTemplateLibraryWidget::Popup::makeModel(int kinds)
{
    auto* model = new TovikPresetLibrarySortFilterModel(m_library, this);
    model->setVisibleKinds(kinds);
    model->setSourceModel(m_comboBox->model());
    return model;
}

PresetTemplateLibraryWidget::Popup::ListView*
PresetTemplateLibraryWidget::Popup::makeList(QAbstractItemModel* model)
{
    auto* list = new ListView;
    list->setExpandingOrientations(ShrinkWrappedListView::ShrinkHeight);
    list->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    list->setFrameShape(QFrame::NoFrame);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setMouseTracking(true);
    list->setModel(model);
    list->installEventFilter(this);
    list->viewport()->installEventFilter(this);
    return list;
}

QListView* PresetTemplateLibraryWidget::Popup::listOfPage(int page) const
{
    switch (page) {
    case PresetsPage:
        return m_presetsList;
    case ScenesPage:
        return m_scenesList;
    case MediaPage:
        return m_mediaList;
    case FilterPage:
        return m_tagList;
    default:
        return nullptr;
    }
}

void PresetTemplateLibraryWidget::Popup::setPage(int page)
{
    if (page == m_page || !listOfPage(page))
        return;
    m_page = page;
    {
        const QSignalBlocker blocker(m_segments);
        m_segments->setCurrentIndex(m_segments->findData(page));
    }
    m_stack->setCurrentWidget(listOfPage(page));
    updateActions();
}

void PresetTemplateLibraryWidget::Popup::setScenesAllowed(bool allowed)
{
    m_scenesAllowed = allowed;
    updateSegments();
    if (!allowed && m_page != PresetsPage)
        setPage(PresetsPage);
}

void PresetTemplateLibraryWidget::Popup::reloadTags()
{
    m_tagModel->setTags(m_library.allTags());
}

void PresetTemplateLibraryWidget::Popup::updateHiddenCount()
{
    if (m_currentEntry.isValid())
        showItem();
    m_hiddenCount = int(m_library.builtInTemplateCount()) - m_presetsModel->rowCount();
    updateActions();
}

void PresetTemplateLibraryWidget::Popup::updateSegments()
{
    const auto place = [this](int page, bool belongs, int position) {
        const int at = m_segments->findData(page);
        if (belongs && at < 0)
            m_segments->insertItem(std::min(position, m_segments->count()), QString(), page);
        else if (!belongs && at >= 0)
            m_segments->removeItem(at);
    };
    place(ScenesPage, m_scenesAllowed && m_scenesModel->rowCount() > 0, 1);
    place(MediaPage, m_mediaModel->rowCount() > 0, 2);
    const QString texts[] = {tr("Presets"), tr("Scenes"), tr("Media")};
    for (int index = 0; index < m_segments->count(); ++index) {
        const int page = m_segments->itemData(index).toInt();
        if (page >= 0 && page < 3)
            m_segments->setItemText(index, texts[page]);
    }
    {
        const QSignalBlocker blocker(m_segments);
        m_segments->setCurrentIndex(m_segments->findData(m_page));
    }
    m_segmentsAction->setVisible(m_segments->count() > 1);
}

void PresetTemplateLibraryWidget::Popup::updateActions()
{
    m_backAction->setVisible(m_page == FilterPage);
    m_filterAction->setVisible(m_page == PresetsPage);
    m_resetAction->setVisible(m_page == PresetsPage && m_hiddenCount > 0);
    m_statusLabel->setVisible(m_page == FilterPage || (m_page == PresetsPage && m_hiddenCount > 0));
    updateStatus();
}

void PresetTemplateLibraryWidget::Popup::updateStatus()
{
    if (m_page == FilterPage)
        m_statusLabel->setText(tr("%n result(s)", nullptr, m_presetsModel->rowCount()));
    else if (m_page == PresetsPage)
        m_statusLabel->setText(tr("%n preset(s) hidden", nullptr, m_hiddenCount));
    else
        m_statusLabel->clear();
}

void PresetTemplateLibraryWidget::Popup::showItem()
{
    const int kind = entryKindOf(m_currentEntry);
    ListView* used = m_presetsList;
    if (kind == ScenePresetType)
        used = m_scenesList;
    else if (kind == MediaPresetType)
        used = m_mediaList;
    for (ListView* list : {m_presetsList, m_scenesList, m_mediaList})
        if (list != used)
            list->clearSelection();
    auto* model = static_cast<QSortFilterProxyModel*>(used->model());
    const QModelIndex index = model->mapFromSource(m_currentEntry);
    if (!index.isValid()) {
        used->clearSelection();
        return;
    }
    used->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    used->scrollTo(index, QAbstractItemView::EnsureVisible);
}

void PresetTemplateLibraryWidget::Popup::showPageOfItem()
{
    const int kind = entryKindOf(m_currentEntry);
    setPage(kind == ScenePresetType   ? ScenesPage
            : kind == MediaPresetType ? MediaPage
                                      : PresetsPage);
}

void PresetTemplateLibraryWidget::Popup::activateCurrent()
{
    if (m_page == FilterPage)
        return;
    const QModelIndex index = listOfPage(m_page)->currentIndex();
    const Qt::ItemFlags needed = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!index.isValid() || (index.flags() & needed) != needed)
        return;
    const auto* model = static_cast<const QSortFilterProxyModel*>(index.model());
    const QModelIndex entry = model->mapToSource(index);
    m_comboBox->hidePopup();
    emit itemSelected(entry);
}

bool PresetTemplateLibraryWidget::Popup::eventFilter(QObject* watched, QEvent* event)
{
    bool activates = event->type() == QEvent::MouseButtonRelease;
    if (event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        activates = key == Qt::Key_Return || key == Qt::Key_Enter;
    }
    if (!activates)
        return TranslatableWidget::eventFilter(watched, event);
    activateCurrent();
    event->accept();
    return true;
}

bool PresetTemplateLibraryWidget::Popup::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::LayoutRequest:
        if (layout())
            resize(width(), std::min(layout()->sizeHint().height(), maximumHeight()));
        break;
    case QEvent::MouseButtonPress:
        if (!rect().contains(static_cast<QMouseEvent*>(event)->pos())) {
            setAttribute(Qt::WA_NoMouseReplay);
            m_comboBox->hidePopup();
            return true;
        }
        break;
    case QEvent::Hide:
        if (m_page == FilterPage)
            setPage(PresetsPage);
        m_currentEntry = QPersistentModelIndex();
        showItem();
        showPageOfItem();
        break;
    case QEvent::StyleChange:
        updateIcons();
        break;
    default:
        break;
    }
    return TranslatableWidget::event(event);
}

void PresetTemplateLibraryWidget::Popup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The window is translucent: the popup fills its own face inside the frame.
    painter.fillRect(rect(), palette().window());
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.lineWidth = 1;
    frame.palette.setBrush(QPalette::AlternateBase, frame.palette.highlight());
    style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
}

void PresetTemplateLibraryWidget::Popup::updateIcons()
{
    const auto icon = [](QStringView name) {
        return createThemeIcon(name, {ThemeIconVariant{QIcon::Normal, QIcon::Off}});
    };
    m_backAction->setIcon(icon(u"finish"));
    m_filterAction->setIcon(icon(u"filter"));
    m_resetAction->setIcon(icon(u"reset"));
    m_tagDelegate->updateIcons();
}

void PresetTemplateLibraryWidget::Popup::retranslate()
{
    setActionText(m_backAction, tr("Back"), tr("Return to preset selection"));
    setActionText(m_filterAction, tr("Filter..."), tr("Filter presets by effect style"));
    setActionText(m_resetAction, tr("Reset"), tr("Clear all filters"));
    updateSegments();
    m_tagModel->clearChecks();
    reloadTags();
    updateStatus();
}
