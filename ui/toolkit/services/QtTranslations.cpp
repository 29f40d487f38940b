#include "ui/toolkit/services/QtTranslations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace toolkit {

bool loadQtTranslations() {
    // Built into the program (":/qt-translations"): a Windows PC has no copy
    // of Qt's translations, and the board's language must not depend on one.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QStringLiteral(":/qt-translations"))) {
        QCoreApplication::installTranslator(translator);
        return true;
    }
    delete translator;
    return false;
}

}  // namespace toolkit
