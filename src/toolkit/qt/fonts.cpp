#include "toolkit/qt/fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace vodogled::qt {

QString installWindowFont()
{
    static const char* const kFiles[] = {
        "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
        "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
    };
    for (const char* file : kFiles) {
        if (QFile::exists(QString::fromLatin1(file))) {
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        }
    }
    QFont::insertSubstitutions(QString::fromLatin1(kDesignFamily),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    QFont probe(QString::fromLatin1(kDesignFamily));
    probe.setPixelSize(11);
    return QFontInfo(probe).family();
}

const QFont& FontBook::font(const FontSpec& spec, bool antialiased)
{
    const Key k = key(spec, antialiased);
    auto it = fonts_.find(k);
    if (it == fonts_.end()) {
        QFont f(QString::fromLatin1(kDesignFamily));
        f.setPixelSize(spec.pixelHeight);
        f.setBold(spec.bold);
        f.setHintingPreference(QFont::PreferFullHinting);
        f.setStyleStrategy(antialiased ? QFont::PreferDefault : QFont::NoAntialias);
        it = fonts_.emplace(k, f).first;
    }
    return it->second;
}

const QFontMetrics& FontBook::metrics(const FontSpec& spec)
{
    const Key k = key(spec, false);
    auto it = metrics_.find(k);
    if (it == metrics_.end()) {
        it = metrics_.emplace(k, QFontMetrics(font(spec, false))).first;
    }
    return it->second;
}

} // namespace vodogled::qt
