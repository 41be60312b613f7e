#include "overlay_sheet.h"

#include "widgets/tovik_message_overlay_dialog.h"
#include "widgets/tovik_popover_widget_delegate.h"
#include "widgets/tovik_progress_overlay_widget.h"
#include "zelkor_widgets/popover_widget.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A page with a few ordinary widgets for an overlay to lie on.
QWidget* overlayPane(const QString& caption)
{
    auto* pane = new QWidget;
    pane->setFixedSize(360, 300);
    pane->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(pane);
    layout->addWidget(new QLabel(caption));
    layout->addWidget(new QLineEdit(QStringLiteral("Stage left")));
    layout->addWidget(new QCheckBox(QStringLiteral("Follow the timeline")));
    layout->addStretch();
    return pane;
}

// Owns the popover look for as long as the sheet lives.
class PopoverPane : public QWidget
{
public:
    PopoverPane()
    {
        setFixedSize(360, 300);
        auto* button = new QToolButton(this);
        button->setText(QStringLiteral("Filter"));
        button->setGeometry(150, 20, 60, 26);
        m_button = button;
        m_content = new QWidget(this);
        m_content->hide();
        auto* layout = new QVBoxLayout(m_content);
        for (const char* text : {"Fixtures", "Groups", "Labels"}) {
            auto* box = new QCheckBox(QString::fromLatin1(text), m_content);
            box->setChecked(true);
            layout->addWidget(box);
        }
    }

protected:
    // A popover opens inside a shown window, as from a click on its button.
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        PopoverWidget::showPopover(m_content, m_button, m_button->rect(), Qt::BottomEdge, true,
                                   &m_delegate);
    }

private:
    QToolButton* m_button;
    QWidget* m_content;
    TovikPopoverWidgetDelegate m_delegate;
};

} // namespace

QWidget* createOverlaySheet()
{
    auto* sheet = new QWidget;
    auto* row = new QHBoxLayout(sheet);

    QWidget* messagePane = overlayPane(QStringLiteral("Cue list"));
    auto* message = new TovikMessageOverlayDialog(messagePane);
    message->setTitle(QStringLiteral("Remove cue"));
    message->setText(QStringLiteral("The cue and its fades are removed from the list."));
    message->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    message->show();
    row->addWidget(messagePane);

    QWidget* progressPane = overlayPane(QStringLiteral("Patch"));
    auto* progress = new TovikProgressOverlayWidget(progressPane);
    progress->setText(QStringLiteral("Saving"), QStringLiteral("Writing the project file"));
    progress->setProgress(3, 10);
    row->addWidget(progressPane);

    row->addWidget(new PopoverPane);
    return sheet;
}
