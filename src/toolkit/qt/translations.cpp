#include "toolkit/qt/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vodogled::qt {

namespace {

/// Qt's Slovene catalogue in Debian 12 still files the standard buttons'
/// words ("Cancel", "Save", …) under the dialog button box, where Qt 6
/// asks for them under its platform theme: they are looked up there too.
class Translator final : public QTranslator {
public:
    using QTranslator::QTranslator;

    [[nodiscard]] QString translate(const char* context, const char* source,
                                    const char* disambiguation, int n) const override
    {
        QString text = QTranslator::translate(context, source, disambiguation, n);
        if (text.isEmpty() && qstrcmp(context, "QPlatformTheme") == 0) {
            text = QTranslator::translate("QDialogButtonBox", source, disambiguation, n);
        }
        return text;
    }
};

// The one loaded, kept to be taken off and put back with the language.
Translator* loaded = nullptr;

} // namespace

bool installTranslations(QCoreApplication& app)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* translator = new Translator(&app);
    if (!translator->load(QLocale(QLocale::Slovenian, QLocale::Slovenia), QStringLiteral("qt"),
                          QStringLiteral("_"), folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    loaded = translator;
    return true;
}

void translationsFollow(bool slovene)
{
    if (loaded == nullptr) {
        return;
    }
    if (slovene) {
        QCoreApplication::installTranslator(loaded);
    } else {
        QCoreApplication::removeTranslator(loaded);
    }
}

} // namespace vodogled::qt
