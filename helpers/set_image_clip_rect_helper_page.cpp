#include "helpers/set_image_clip_rect_helper_page.h"

#include "helpers/image_page_zoom.h"

#include "appengine/style_hooks.h"
#include "plan/edit_background_element_scene.h"
#include "widgets/theme_icons.h"
#include "widgets/tovik_header_label.h"
#include "zelkor_widgets/abstract_property_model.h"
#include "zelkor_widgets/plan_transform_controller.h"
#include "zelkor_widgets/plan_view.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Property ids of the background element property model.
enum ClipPageProperty {
    ClipPageImagePath = 0,
    ClipPageImageSize = 1,
    ClipPageClipRect = 8,
    ClipPageLeft = 9,
    ClipPageTop = 10,
    ClipPageWidth = 11,
    ClipPageHeight = 12,
};

} // namespace

SetImageClipRectHelperPage::SetImageClipRectHelperPage(QWidget* helper,
                                                       AbstractPropertyModel* elementModel,
                                                       EditBackgroundElementScene* scene)
    : HelperPage(helper), m_header(new TovikHeaderLabel(this)), m_view(new PlanView(this)),
      m_controller(new PlanTransformController(this)), m_toolBar(new QToolBar(this)),
      m_model(elementModel), m_scene(scene), m_leftLabel(new QLabel(this)),
      m_topLabel(new QLabel(this)), m_widthLabel(new QLabel(this)), m_heightLabel(new QLabel(this)),
      m_leftBox(new QSpinBox(this)), m_topBox(new QSpinBox(this)), m_widthBox(new QSpinBox(this)),
      m_heightBox(new QSpinBox(this))
{
    m_view->setObjectName(QStringLiteral("clipView"));
    m_leftBox->setObjectName(QStringLiteral("clipLeft"));
    m_topBox->setObjectName(QStringLiteral("clipTop"));
    m_widthBox->setObjectName(QStringLiteral("clipWidth"));
    m_heightBox->setObjectName(QStringLiteral("clipHeight"));
    setUpImagePageZoom(m_controller, m_view, scene);
    m_view->installEventFilter(this);

    m_toolBar->addAction(m_controller->zoomInAction());
    m_toolBar->addAction(m_controller->zoomOutAction());
    m_toolBar->addAction(m_controller->zoomActualAction());
    m_toolBar->addAction(m_view->zoomToFitAction());
    m_toolBar->addSeparator();
    if (m_model && m_model->action(ClipPageImagePath))
        m_toolBar->addAction(m_model->action(ClipPageImagePath));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_view, 1);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(m_leftLabel);
    row->addWidget(m_leftBox);
    row->addWidget(m_topLabel);
    row->addWidget(m_topBox);
    row->addWidget(m_widthLabel);
    row->addWidget(m_widthBox);
    row->addWidget(m_heightLabel);
    row->addWidget(m_heightBox);
    row->addStretch();
    layout->addLayout(row);

    setTabOrder(m_toolBar, m_leftBox);
    setTabOrder(m_leftBox, m_topBox);
    setTabOrder(m_topBox, m_widthBox);
    setTabOrder(m_widthBox, m_heightBox);
    setFocusProxy(m_leftBox);

    const std::pair<QSpinBox*, int> boxes[] = {{m_leftBox, ClipPageLeft},
                                               {m_topBox, ClipPageTop},
                                               {m_widthBox, ClipPageWidth},
                                               {m_heightBox, ClipPageHeight}};
    for (const auto& [box, id] : boxes) {
        const int propertyId = id;
        connect(box, qOverload<int>(&QSpinBox::valueChanged), this, [this, propertyId](int value) {
            if (m_model)
                m_model->setValue(propertyId, value);
        });
    }
    if (m_model) {
        connect(m_model, &AbstractPropertyModel::valueChanged, this,
                &SetImageClipRectHelperPage::onValueChanged);
        onValueChanged(ClipPageImageSize, m_model->value(ClipPageImageSize));
        onValueChanged(ClipPageClipRect, m_model->value(ClipPageClipRect));
    }
    updateStyle();
}

void SetImageClipRectHelperPage::onValueChanged(int id, const QVariant& value)
{
    const QSize imageSize = m_model ? m_model->value(ClipPageImageSize).toSize() : QSize();
    switch (id) {
    case ClipPageClipRect: {
        const QSignalBlocker blockLeft(m_leftBox);
        const QSignalBlocker blockTop(m_topBox);
        const QSignalBlocker blockWidth(m_widthBox);
        const QSignalBlocker blockHeight(m_heightBox);
        const QRect rect = value.toRect();
        m_widthBox->setRange(1, std::max(1, imageSize.width() - rect.left()));
        m_heightBox->setRange(1, std::max(1, imageSize.height() - rect.top()));
        m_leftBox->setValue(rect.left());
        m_topBox->setValue(rect.top());
        m_widthBox->setValue(rect.right() - rect.left() + 1);
        m_heightBox->setValue(rect.bottom() - rect.top() + 1);
        break;
    }
    case ClipPageImageSize: {
        const QSignalBlocker blockLeft(m_leftBox);
        const QSignalBlocker blockTop(m_topBox);
        const QSize size = value.toSize();
        m_leftBox->setRange(0, std::max(0, size.width() - 1));
        m_topBox->setRange(0, std::max(0, size.height() - 1));
        break;
    }
    case ClipPageImagePath:
        // A hidden page's view keeps the size it had when last shown; it fits on entry.
        if (isVisible())
            m_view->zoomToFitWhenShown();
        else
            m_fitOnEnter = true;
        break;
    default:
        break;
    }
}

void SetImageClipRectHelperPage::retranslate()
{
    m_header->setTitle(tr("Crop the image"));
    m_header->setDescription(
        tr("Drag the handles to crop any part of the image that is not needed."));
    m_leftLabel->setText(tr("Left"));
    m_topLabel->setText(tr("Top"));
    m_widthLabel->setText(tr("Width"));
    m_heightLabel->setText(tr("Height"));
    for (QSpinBox* box : {m_leftBox, m_topBox, m_widthBox, m_heightBox})
        box->setSuffix(tr("px"));
    setZoomTexts();
}

void SetImageClipRectHelperPage::setZoomTexts()
{
    StyleHooks::setActionText(m_controller->zoomInAction(), tr("Zoom in"), QString());
    StyleHooks::setActionText(m_controller->zoomOutAction(), tr("Zoom out"), QString());
    StyleHooks::setActionText(m_controller->zoomActualAction(), tr("Zoom actual"), QString());
    StyleHooks::setActionText(m_view->zoomToFitAction(), tr("Zoom to fit"), QString());
}

bool SetImageClipRectHelperPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && viewRenamesZoomActions(event))
        QMetaObject::invokeMethod(this, &SetImageClipRectHelperPage::setZoomTexts,
                                  Qt::QueuedConnection);
    return HelperPage::eventFilter(watched, event);
}

void SetImageClipRectHelperPage::updateStyle()
{
    setImagePageZoomIcons(m_controller, m_view);
}

void SetImageClipRectHelperPage::enter()
{
    if (m_fitOnEnter) {
        m_fitOnEnter = false;
        QMetaObject::invokeMethod(m_view, &PlanView::zoomToFitWhenShown, Qt::QueuedConnection);
    }
    if (m_scene)
        m_scene->setMode(EditBackgroundElementScene::CropMode);
}
