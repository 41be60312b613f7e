#include "widgets/home/home_widget.h"

#include "widgets/home/suggestions_widget.h"
#include "widgets/home/support_widget.h"

#include "widgets/home_page_factory.h"
#include "widgets/svg_view.h"

#include "zelkor_core/painting_helpers.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

HomeWidget::HomeWidget(TovikAppEngine& engine, QWidget* parent)
    : QWidget(parent), m_appLogo(new SvgView(this)), m_vendorLogo(new SvgView(this)),
      m_support(new SupportWidget(engine, this)), m_suggestions(new SuggestionsWidget(engine, this))
{
    m_appLogo->setMinimumWidth(scaledPixels(200));
    m_appLogo->setFixedHeight(scaledPixels(50));
    m_vendorLogo->setMinimumWidth(scaledPixels(200));
    m_vendorLogo->setFixedHeight(scaledPixels(30));
    loadLogos();

    auto* column = new QVBoxLayout;
    column->addWidget(m_appLogo, 0);
    column->addWidget(m_support, 1);
    column->addWidget(m_vendorLogo, 0);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(column);
    layout->addWidget(m_suggestions, 1);
}

bool HomeWidget::event(QEvent* event)
{
    // A theme change may put other pictures behind the same paths.
    if (event->type() == QEvent::StyleChange)
        loadLogos();
    return QWidget::event(event);
}

void HomeWidget::loadLogos()
{
    m_appLogo->load(QString::fromLatin1(appLogoPath));
    m_vendorLogo->load(QString::fromLatin1(vendorLogoPath));
}

void registerHomePage()
{
    installHomePageFactory(
        [](TovikAppEngine& engine, QWidget* parent) { return new HomeWidget(engine, parent); });
}
