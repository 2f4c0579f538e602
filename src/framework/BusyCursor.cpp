/*
 * Pushes a busy cursor onto Qt's override-cursor stack when built and pops one when destroyed, so
 * lifetimes must nest.
 */
#include "framework/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

BusyCursor::BusyCursor()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
}

BusyCursor::~BusyCursor()
{
    QGuiApplication::restoreOverrideCursor();
}
