#include "widgets/fixture_library_view.h"

#include "widgets/fixture_library_delegate.h"
#include "widgets/fixture_painter_access.h"

FixtureLibraryView::FixtureLibraryView(TovikAppEngine& engine, QWidget* parent)
    : PainterLibraryView(parent), m_painter(FixturePainterAccess::of(engine))
{
    if (m_painter)
        connect(m_painter, &FixturePainterAccess::policyChanged, viewport(),
                qOverload<>(&QWidget::update));
}

void FixtureLibraryView::indexClicked(const QModelIndex& index)
{
    if (!index.isValid() || !m_painter)
        return;
    const FixtureModelKey key = FixtureLibraryDelegate::modelKey(index);
    if (m_painter->currentModelKey() == key)
        m_painter->stopPainting();
    else
        m_painter->paintModel(key, false);
}

void FixtureLibraryView::startIndexDrag(const QModelIndex& index)
{
    if (!index.isValid() || !m_painter)
        return;
    m_painter->dragModel(FixtureLibraryDelegate::modelKey(index), this);
}
