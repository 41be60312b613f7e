#include "helpers/canvas_backgrounds_helper_page.h"

#include "appengine/style_hooks.h"
#include "plan/arrange_background_element_scene.h"
#include "plan/background_element_model.h"
#include "widgets/theme_icons.h"
#include "widgets/tovik_header_label.h"
#include "zelkor_widgets/abstract_property_model.h"
#include "zelkor_widgets/plan_transform_controller.h"
#include "zelkor_widgets/plan_view.h"

#include <QAction>
#include <QEvent>
#include <QMetaObject>
#include <QToolBar>
#include <QVBoxLayout>

CanvasBackgroundsHelperPage::CanvasBackgroundsHelperPage(QWidget* helper,
                                                         AbstractPropertyModel* canvasModel,
                                                         BackgroundElementModel* backgroundModel)
    : HelperPage(helper), m_header(new TovikHeaderLabel(this)),
      m_controller(new PlanTransformController(this)), m_view(new PlanView(this)),
      m_toolBar(new QToolBar(this))
{
    m_controller->setZoomRange(1, 100);
    m_controller->presetLevels = {1, 2, 5, 10, 20, 50, 100};
    m_controller->zoomStep = 5;
    m_view->setObjectName(QStringLiteral("backgroundsView"));
    m_view->setTransformController(m_controller);
    if (backgroundModel && backgroundModel->scene()) {
        m_view->setScene(backgroundModel->scene());
        // A new canvas size fits the view again.
        connect(backgroundModel->scene(), &QGraphicsScene::sceneRectChanged,
                m_view->zoomToFitAction(), &QAction::trigger);
    }
    fillToolBar(canvasModel, backgroundModel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_view, 1);
    m_view->installEventFilter(this);
    m_toolBar->installEventFilter(this);
    updateStyle();
    fitToolBar();
}

bool CanvasBackgroundsHelperPage::eventFilter(QObject* watched, QEvent* event)
{
    // The view names its zoom actions when it is polished or the language changes, after this
    // page did; the page's names are set again once the view is done.
    if (watched == m_view &&
        (event->type() == QEvent::Polish || event->type() == QEvent::LanguageChange))
        QMetaObject::invokeMethod(this, &CanvasBackgroundsHelperPage::setZoomTexts,
                                  Qt::QueuedConnection);
    // An entry shown, hidden or renamed changes the room the bar needs.
    if (watched == m_toolBar && event->type() == QEvent::LayoutRequest)
        fitToolBar();
    return HelperPage::eventFilter(watched, event);
}

void CanvasBackgroundsHelperPage::fitToolBar()
{
    // The bar asks for the width of all its entries, so the helper widens to show every one of
    // them instead of hiding the last ones (Add, Edit, Delete) behind the extension arrow.
    m_toolBar->setMinimumWidth(m_toolBar->sizeHint().width());
}

void CanvasBackgroundsHelperPage::setZoomTexts()
{
    StyleHooks::setActionText(m_controller->zoomInAction(), tr("Zoom in"), QString());
    StyleHooks::setActionText(m_controller->zoomOutAction(), tr("Zoom out"), QString());
    StyleHooks::setActionText(m_view->zoomToFitAction(), tr("Zoom to fit"), QString());
}

void CanvasBackgroundsHelperPage::fillToolBar(AbstractPropertyModel* canvasModel,
                                              BackgroundElementModel* backgroundModel)
{
    m_toolBar->addAction(m_controller->zoomInAction());
    m_toolBar->addAction(m_controller->zoomOutAction());
    m_toolBar->addAction(m_view->zoomToFitAction());
    m_toolBar->addSeparator();
    if (backgroundModel) {
        m_toolBar->addAction(backgroundModel->toBottomAction());
        m_toolBar->addAction(backgroundModel->lowerAction());
        m_toolBar->addAction(backgroundModel->raiseAction());
        m_toolBar->addAction(backgroundModel->toTopAction());
    }
    m_toolBar->addSeparator();
    if (canvasModel && canvasModel->action(0))
        m_toolBar->addAction(canvasModel->action(0));
    auto* spacer = new QWidget(m_toolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolBar->addWidget(spacer);
    if (backgroundModel) {
        m_toolBar->addAction(backgroundModel->addAction());
        m_toolBar->addAction(backgroundModel->editAction());
        m_toolBar->addAction(backgroundModel->deleteAction());
    }
}

void CanvasBackgroundsHelperPage::retranslate()
{
    m_header->setTitle(tr("Edit the background"));
    m_header->setDescription(tr("Drag images to position them on the canvas."));
    setZoomTexts();
}

void CanvasBackgroundsHelperPage::updateStyle()
{
    const QList<QPair<QIcon::Mode, QIcon::State>> normalAndDisabled = {
        {QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}};
    m_controller->zoomInAction()->setIcon(createThemeIcon(u"zoom_in", normalAndDisabled));
    m_controller->zoomOutAction()->setIcon(createThemeIcon(u"zoom_out", normalAndDisabled));
    m_view->zoomToFitAction()->setIcon(createThemeIcon(u"zoom_fit", {{QIcon::Normal, QIcon::Off}}));
}

void CanvasBackgroundsHelperPage::enter()
{
    m_view->zoomToFitWhenShown();
}
