// Restore request outside Windows: an event the window posts to itself.
#include "Widget.h"

#include <QCoreApplication>

void Widget::postRestoreRequest()
{
    QCoreApplication::postEvent(this, new QEvent(QEvent::Type(kRestoreEventType)));
}
