// A window's control found by its object name. A missing one ends the run
// with its name, so a renamed control cannot make a check pass by accident.
#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

template <typename T>
T* child(const QObject* parent, const QString& name) {
    T* found = parent->findChild<T*>(name);
    if (found == nullptr) {
        qFatal("no %s named \"%s\"", T::staticMetaObject.className(), qPrintable(name));
    }
    return found;
}

template <typename T>
T* child(const QObject* parent, const char* name) {
    return child<T>(parent, QString::fromLatin1(name));
}
