#include "properties_panel_sheet.h"

#include "appengine/tovik_app_engine.h"
#include "widgets/properties_stacked_widget.h"
#include "widgets/properties_widget.h"

#include <QHBoxLayout>
#include <QWidget>

#include <memory>

namespace {

// Holds the engine for the panels and lets them go first.
class PropertiesPanelSheet : public QWidget
{
public:
    PropertiesPanelSheet() : m_engine(std::make_unique<TovikAppEngine>(nullptr, nullptr))
    {
        resize(640, 520);
        // A backdrop other than the tiles' own colour, as between the main window's panels.
        setBackgroundRole(QPalette::Base);
        setAutoFillBackground(true);
        auto* layout = new QHBoxLayout(this);
        m_empty = new PropertiesWidget(*m_engine, this);
        m_editing = new PropertiesWidget(*m_engine, this);
        // Page 9: the edited scene's properties.
        m_editing->stack()->setCurrentIndex(9);
        layout->addWidget(m_empty);
        layout->addWidget(m_editing);
        layout->addStretch(1);
    }
    ~PropertiesPanelSheet() override
    {
        delete m_editing;
        delete m_empty;
    }

private:
    std::unique_ptr<TovikAppEngine> m_engine;
    PropertiesWidget* m_empty;
    PropertiesWidget* m_editing;
};

} // namespace

QWidget* createPropertiesPanelSheet()
{
    return new PropertiesPanelSheet;
}
