#include "ui/toolkit/services/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace toolkit {

bool loadQtTranslations(const QLocale& locale) {
    // Qt's Chinese texts are built into the program (":/qt-translations"):
    // a Windows PC has no copy of Qt's translations, and the board's own
    // language must not depend on one. Any other language comes from Qt's
    // translations folder where the system has one (qt6-translations-l10n
    // on Debian).
    auto* translator = new QTranslator(QCoreApplication::instance());
    for (const QString& folder : {QStringLiteral(":/qt-translations"),
                                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)}) {
        if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            return true;
        }
    }
    delete translator;
    return false;
}

}  // namespace toolkit
