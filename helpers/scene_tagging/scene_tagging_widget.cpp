#include "helpers/scene_tagging/scene_tagging_widget.h"

#include "helpers/scene_tagging/scene_tagging_helper_engine.h"
#include "helpers/scene_tagging/scene_tagging_model.h"
#include "helpers/scene_tagging/scene_tagging_space_model.h"
#include "helpers/scene_tagging/tagging_delegate.h"
#include "helpers/scene_tagging/tagging_edit_view.h"

#include "models/item_model_engine_services.h"
#include "models/scene_model.h"
#include "models/space_model.h"
#include "models/tags/tagging/display_data_cache.h"
#include "models/tags/tagging/tag_set_model.h"
#include "models/tags/tagging/tagging_proxy_model.h"

#include "appengine/tovik_selection_manager.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

namespace {

constexpr int sceneIdRole = Qt::UserRole + 1;
constexpr Archive::ArrayId sceneArray = 48;

} // namespace

SceneTaggingWidget::SceneTaggingWidget(TovikAppEngine& engine,
                                       SceneTaggingHelperEngine& helperEngine, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent), m_helperEngine(helperEngine),
      m_spaceModel(new SceneTaggingSpaceModel(engineSpaceModel(engine), this)),
      m_spaces(new QComboBox(this)), m_sceneView(new QListView(this)), m_title(new QLabel(this)),
      m_tagsView(new TaggingEditView(engine, helperEngine.tagModel()->proxyModel(),
                                     helperEngine.cache(), this))
{
    SceneTaggingModel* scenes = helperEngine.sceneModel();
    m_spaces->setModel(m_spaceModel);
    connect(m_spaces, qOverload<int>(&QComboBox::activated), this, [this, scenes](int row) {
        scenes->setSpace(m_spaceModel->index(row, 0).data(sceneIdRole).toUInt());
    });
    connect(scenes, &SceneTaggingModel::spaceChanged, this, &SceneTaggingWidget::showSpace);

    m_sceneView->setObjectName(QStringLiteral("sceneView"));
    m_sceneView->setModel(scenes->proxyModel());
    auto* delegate = new TaggingDelegate(this);
    delegate->setTextRole(TaggingProxyModel::TagNamesRole);
    delegate->setColourRole(SceneModel::SpaceColourRole);
    m_sceneView->setItemDelegate(delegate);
    m_sceneView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_sceneView->setFrameStyle(0);
    m_sceneView->setMouseTracking(true);
    m_sceneView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(m_sceneView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SceneTaggingWidget::onSceneSelectionChanged);

    auto* left = new QVBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(m_spaces);
    left->addWidget(m_sceneView, 1);
    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(m_title);
    right->addWidget(m_tagsView, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(left, 1);
    layout->addLayout(right, 3);
    setTabOrder(m_sceneView, m_tagsView);

    showSpace(scenes->space());
    selectApplicationScenes();
}

void SceneTaggingWidget::retranslate()
{
    m_title->setText(tr("Select tags when scenes should be active"));
}

void SceneTaggingWidget::showSpace(std::uint32_t spaceId)
{
    const QSignalBlocker blocker(m_spaces);
    m_spaces->setCurrentIndex(m_spaces->findData(spaceId, sceneIdRole, Qt::MatchCaseSensitive));
}

void SceneTaggingWidget::onSceneSelectionChanged(const QItemSelection& selected,
                                                 const QItemSelection& deselected)
{
    Tagging::DisplayDataCache* cache = m_helperEngine.cache();
    for (const QModelIndex& index : selected.indexes())
        cache->setObjectSelected(index.data(sceneIdRole).toUInt(), true);
    for (const QModelIndex& index : deselected.indexes())
        cache->setObjectSelected(index.data(sceneIdRole).toUInt(), false);
}

void SceneTaggingWidget::selectApplicationScenes()
{
    const TovikSelectionManager* selection = m_helperEngine.selectionManager();
    if (!selection)
        return;
    const bitvector selected = selection->selection(sceneArray);
    QModelIndex first;
    for (const std::size_t id : Zelkor::setBitIds(selected)) {
        m_helperEngine.cache()->setObjectSelected(Archive::ObjectId(id), true);
        const QModelIndex index = m_helperEngine.sceneModel()->indexForScene(Archive::ObjectId(id));
        if (!index.isValid())
            continue;
        m_sceneView->selectionModel()->select(index, QItemSelectionModel::Select);
        if (!first.isValid())
            first = index;
    }
    if (first.isValid())
        m_sceneView->scrollTo(first, QAbstractItemView::EnsureVisible);
}
