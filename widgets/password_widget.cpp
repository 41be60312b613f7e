#include "widgets/password_widget.h"

#include "widgets/theme_icons.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>

PasswordWidget::PasswordWidget(QWidget* parent)
    : TranslatableWidget<ProxyWidget<QLineEdit>, Ui::NoForm>(parent), m_eye(new QAction(this))
{
    QLineEdit* line = widget();
    line->setEchoMode(QLineEdit::Password);
    m_eye->setCheckable(true);
    line->addAction(m_eye, QLineEdit::TrailingPosition);
    line->installEventFilter(this);
    setFocusProxy(line);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(line->sizePolicy());
    connect(line, &QLineEdit::textChanged, this, &PasswordWidget::textChanged);
    connect(line, &QLineEdit::editingFinished, this, &PasswordWidget::editingFinished);
    connect(m_eye, &QAction::toggled, this, [this](bool shown) {
        widget()->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
        refreshEye();
    });
    refreshEye();
}

bool PasswordWidget::isPasswordVisible() const
{
    return widget()->echoMode() == QLineEdit::Normal;
}

void PasswordWidget::retranslate()
{
    refreshEye();
}

bool PasswordWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widget()) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                event->accept();
                emit returnPressed();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            m_eye->setChecked(false);
        }
    }
    return TranslatableWidget<ProxyWidget<QLineEdit>, Ui::NoForm>::eventFilter(watched, event);
}

void PasswordWidget::changeEvent(QEvent* event)
{
    // A theme switch arrives as a style change; the eye is drawn from the new theme's files.
    if (event->type() == QEvent::StyleChange)
        refreshEye();
    TranslatableWidget<ProxyWidget<QLineEdit>, Ui::NoForm>::changeEvent(event);
}

void PasswordWidget::refreshEye()
{
    const bool shown = isPasswordVisible();
    m_eye->setText(shown ? tr("Hide password") : tr("Show password"));
    m_eye->setIcon(createThemeIcon(shown ? u"show_password_active" : u"show_password",
                                   {{QIcon::Normal, QIcon::Off}}));
}
