/*
 * Installs, once per process, an accessibility factory that gives each StatusLine an interface
 * with the notification role, named by the text it shows. announce sends name-change, hide and
 * show events so that a new text is heard.
 */
#include "windows/status_line.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace blinkora {
namespace {

class StatusLineAccessible : public QAccessibleWidget {
public:
    explicit StatusLineAccessible(QWidget* line)
        : QAccessibleWidget(line, QAccessible::Notification) {}

    // The text itself is the name, so that what is announced is what the line says.
    QString text(QAccessible::Text kind) const override {
        const QString shown = static_cast<const QLabel*>(widget())->text();
        // When the line is empty, it falls back to the default name, such as an accessible name
        // set on the widget.
        if (kind == QAccessible::Name && !shown.isEmpty()) {
            return shown;
        }
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* statusLineInterface(const QString& className, QObject* object) {
    // The factory recognises the line only by its class name; any other object gets nullptr and is
    // left to other factories.
    if (className == QLatin1String("blinkora::StatusLine") && object->isWidgetType()) {
        return new StatusLineAccessible(static_cast<QWidget*>(object));
    }
    return nullptr;
}

}  // namespace

StatusLine::StatusLine(QWidget* parent) : QLabel(parent) {
    // The static local runs the installation only on the first construction.
    static const bool installed = [] {
        QAccessible::installFactory(statusLineInterface);
        return true;
    }();
    (void)installed;
    setWordWrap(true);
}

void StatusLine::announce(const QString& text) {
    if (text == this->text()) {
        return;
    }
    setText(text);
    // The text is always updated, but the events are sent only while assistive technology is
    // active and the line is visible.
    if (!QAccessible::isActive() || !isVisible()) {
        return;
    }
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleEvent gone(this, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&gone);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

}  // namespace blinkora
