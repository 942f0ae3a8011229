/*
 * Sets the wait cursor when built; relâche restores it only while actif_ holds, then clears it.
 */
#include "ui_common/sablier.h"

#include <QCursor>
#include <QGuiApplication>

sablier::sablier() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }

sablier::~sablier() { relâche(); }

void sablier::relâche()
{
    if (!actif_)
        return;
    actif_ = false;
    QGuiApplication::restoreOverrideCursor();
}
