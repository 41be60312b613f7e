#include "helpers/configure_canvas_helper.h"

#include "helpers/browse_for_canvas_image_helper_page.h"
#include "helpers/canvas_backgrounds_helper_page.h"
#include "helpers/canvas_properties_helper_page.h"
#include "helpers/set_image_clip_rect_helper_page.h"
#include "helpers/set_image_scale_helper_page.h"

#include "plan/background_element_property_model.h"
#include "plan/edit_background_element_scene.h"
#include "plan/project_background_element_model.h"
#include "property_models/project_canvas_property_model.h"
#include "property_models/property_model_engine_services.h"
#include "widgets/util/helper/helper_page.h"
#include "widgets/util/helper/helper_undo_manager.h"
#include "zelkor_core/length_unit.h"

#include <QAction>

ConfigureCanvasHelper::ConfigureCanvasHelper(TovikAppEngine& engine, QWidget* parent)
    : HelperWidget(parent, std::make_unique<HelperUndoManager>(engine)),
      m_canvasModel(engineProjectCanvasModel(engine)),
      m_propertyModel(new BackgroundElementPropertyModel(m_canvasModel, this)),
      m_backgroundModel(new ProjectBackgroundElementModel(engine, m_propertyModel, this))
{
    connect(m_backgroundModel, &BackgroundElementModel::editStarted, this,
            &ConfigureCanvasHelper::onEditStarted);
    connect(m_backgroundModel->configureAction(), &QAction::triggered, this,
            &ConfigureCanvasHelper::onConfigureBackgrounds);
    m_editScene = new EditBackgroundElementScene(m_propertyModel, this);
    createPages();
    connect(this, &HelperWidget::pageChanged, this, &ConfigureCanvasHelper::onPageChanged);
    styleChanged();
}

ConfigureCanvasHelper::~ConfigureCanvasHelper() = default;

void ConfigureCanvasHelper::createPages()
{
    m_propertiesPage = new CanvasPropertiesHelperPage(this, m_canvasModel, m_backgroundModel);
    m_propertiesPage->setButtonMask(HelperNavigation::Finish | HelperNavigation::Cancel);
    addPage(PropertiesPageId, m_propertiesPage);

    m_backgroundsPage = new CanvasBackgroundsHelperPage(this, m_canvasModel, m_backgroundModel);
    m_backgroundsPage->setButtonMask(HelperNavigation::Back | HelperNavigation::Finish |
                                     HelperNavigation::Cancel);
    addPage(BackgroundsPageId, m_backgroundsPage);

    m_browsePage = new BrowseForCanvasImageHelperPage(this, m_propertyModel);
    m_browsePage->setButtonMask(HelperNavigation::Next | HelperNavigation::Cancel);
    addPage(BrowsePageId, m_browsePage);

    m_scalePage = new SetImageScaleHelperPage(this, m_canvasModel, m_propertyModel, m_editScene);
    m_scalePage->setButtonMask(HelperNavigation::Back | HelperNavigation::Next |
                               HelperNavigation::Cancel);
    addPage(ScalePageId, m_scalePage);

    m_clipPage = new SetImageClipRectHelperPage(this, m_propertyModel, m_editScene);
    m_clipPage->setButtonMask(HelperNavigation::Back | HelperNavigation::Finish |
                              HelperNavigation::Cancel);
    addPage(ClipPageId, m_clipPage);
}

void ConfigureCanvasHelper::retranslate()
{
    setTitle(tr("Configure Canvas"));
    if (HelperPage* clipPage = page(ClipPageId))
        clipPage->setFinishButtonText(tr("Commit"));
    m_backgroundModel->retranslate();
    undoManager()->setText(tr("Configure Canvas"));
    HelperWidget::retranslate();
}

void ConfigureCanvasHelper::styleChanged()
{
    m_backgroundModel->updateStyle();
    m_propertyModel->updateStyle();
    m_editScene->setOutsideBrush(palette().brush(QPalette::Current, QPalette::Base));
}

HelperPageId ConfigureCanvasHelper::currentPageId() const
{
    const auto id = pageId(getCurrentPage());
    return id ? *id : HelperPageId(-1);
}

void ConfigureCanvasHelper::onConfigureBackgrounds()
{
    showPage(BackgroundsPageId);
}

void ConfigureCanvasHelper::onEditStarted()
{
    // Without images the list page goes into the history behind the image page, so that Back
    // and Cancel lead to it once the first image is stored.
    if (m_backgroundModel->count() == 0)
        showPages({BackgroundsPageId, BrowsePageId});
    else
        showPage(BrowsePageId);
}

void ConfigureCanvasHelper::onNext(HelperPageId current)
{
    if (current == BrowsePageId) {
        // Without a unit there is nothing to measure: the image keeps its default scale.
        const bool noUnit =
            !m_canvasModel ||
            Zelkor::lengthUnitFromVariant(m_canvasModel->value(CanvasPropertyModel::Units)) ==
                Zelkor::LengthUnit::None;
        showPage(noUnit ? ClipPageId : ScalePageId);
    } else if (current == ScalePageId) {
        showPage(ClipPageId);
    }
}

bool ConfigureCanvasHelper::canFinish()
{
    if (currentPageId() != ClipPageId)
        return true;
    // Commit: the image is stored and the helper stays open on the list of images.
    m_backgroundModel->commitEdit();
    goBackToPage(BackgroundsPageId);
    return false;
}

bool ConfigureCanvasHelper::canCancel()
{
    const HelperPageId id = currentPageId();
    if (id == BrowsePageId || id == ScalePageId || id == ClipPageId) {
        goBackToPage(m_backgroundModel->count() > 0 ? BackgroundsPageId : PropertiesPageId);
        return false;
    }
    if (undoManager()->canUndo())
        return confirmDiscardChanges(this);
    return true;
}

void ConfigureCanvasHelper::onPageChanged(HelperPageId id)
{
    if (id == PropertiesPageId || id == BackgroundsPageId)
        m_backgroundModel->endEdit();
}
