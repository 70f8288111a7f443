/*
 * Centres a widget on its parent's top-level window frame, or on the primary screen's available
 * area when parentless; without a valid area it stays put.
 */
#include "widgets/CentreOnParent.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

void centreOnParent(QWidget& dialog) {
    QRect area;
    if (QWidget* p = dialog.parentWidget())
        area = p->window()->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (!area.isValid())
        return;
    QRect r = dialog.frameGeometry();
    r.moveCenter(area.center());
    dialog.move(r.topLeft());
}
