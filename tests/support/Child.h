// A window's control found by its object name. A missing one ends the run
// with its name, so a renamed control cannot make a check pass by accident.
#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

template <typename T>
T* child(const QObject* parent, const char* name) {
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) {
        qFatal("no %s named \"%s\"", T::staticMetaObject.className(), name);
    }
    return found;
}
