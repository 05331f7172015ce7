/*
 * Each slot converts the page's index to a desktop value through pointervalues (scroll lines pass
 * unchanged), makes one call on the platform object, and logs a debug line when that call returns
 * false.
 */
#include "PointerSettings.h"

#include "PointerValues.h"

#include <QDebug>

void PointerSettings::mouseSetCursorSpeed(uint cursorSpeed)
{
    if (!sys->setPointerSpeed(pointervalues::cursorSpeed(cursorSpeed)))
        qDebug() << "setCursorSpeed Failed";
}

void PointerSettings::mouseSetDoubleClickSpeed(uint speed)
{
    if (!sys->setDoubleClickTime(pointervalues::doubleClickMs(speed)))
        qDebug() << "setDoubleClickSpeed Failed";
}

void PointerSettings::mouseSetVerticalScrollLines(uint lines)
{
    if (!sys->setWheelScrollLines(lines))
        qDebug() << "setVerticalScrollLines Failed";
}
