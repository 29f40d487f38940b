#include "ui/toolkit/services/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace toolkit {

bool loadQtTranslations(const QLocale& locale) {
    // On Debian the files come with qt6-translations-l10n; on Windows the
    // deployment step copies them next to the program, where QLibraryInfo
    // looks as well.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

}  // namespace toolkit
