/*
 * Sets up the fonts that stand in for the design's family and caches what Qt makes of them.
 * installWindowFont belongs before the first use of a FontBook, whose cached fonts and metrics are
 * not made again, and it needs a running QGuiApplication. Within FontBook, advance measures with
 * metrics, which is built from font, and each looks in its own cache first.
 */
#include "toolkit/qt/fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace vodogled::qt {

QString installWindowFont()
{
    // Debian ships Liberation Sans twice (fonts-liberation2, and the older
    // fonts-liberation); one family is loaded, the newer where it is there.
    static const char* const kFolders[] = {
        "/usr/share/fonts/truetype/liberation2/",
        "/usr/share/fonts/truetype/liberation/",
    };
    for (const char* folder : kFolders) {
        const QString regular =
            QString::fromLatin1(folder) + QStringLiteral("LiberationSans-Regular.ttf");
        if (!QFile::exists(regular)) {
            continue;
        }
        QFontDatabase::addApplicationFont(regular);
        QFontDatabase::addApplicationFont(QString::fromLatin1(folder) +
                                          QStringLiteral("LiberationSans-Bold.ttf"));
        break;
    }
    // Qt turns to these names in order when the design's family is not installed, so text still
    // finds a font where neither folder has the files.
    QFont::insertSubstitutions(QString::fromLatin1(kDesignFamily),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    return QString::fromLatin1(kDesignFamily);
}

QString resolvedFamily()
{
    QFont probe(QString::fromLatin1(kDesignFamily));
    probe.setPixelSize(kWindowFont.pixelHeight);
    // QFontInfo tells the family that was really matched, while the QFont itself would only repeat
    // the name asked for.
    return QFontInfo(probe).family();
}

const QFont& FontBook::font(const FontSpec& face, bool antialiased)
{
    const Key k = key(face, antialiased);
    auto it = fonts_.find(k);
    if (it == fonts_.end()) {
        QFont f(QString::fromLatin1(kDesignFamily));
        f.setPixelSize(face.pixelHeight);
        f.setBold(face.bold);
        f.setHintingPreference(QFont::PreferFullHinting);
        // Smoothing is part of the key, so one face can be held both ways at once.
        f.setStyleStrategy(antialiased ? QFont::PreferDefault : QFont::NoAntialias);
        it = fonts_.emplace(k, f).first;
    }
    return it->second;
}

const QFontMetrics& FontBook::metrics(const FontSpec& face)
{
    // Measured without smoothing whichever way the text is drawn, so a face has one set of widths.
    const Key k = key(face, false);
    auto it = metrics_.find(k);
    if (it == metrics_.end()) {
        it = metrics_.emplace(k, QFontMetrics(font(face, false))).first;
    }
    return it->second;
}

int FontBook::advance(const FontSpec& face, std::string_view text)
{
    // Enough for the words of a sketch; the oldest gives way.
    constexpr size_t kKept = 64;
    const Key k = key(face, false);
    // A plain search is enough for at most 64 entries; face and text must both match.
    for (const Advance& a : advances_) {
        if (a.font == k && a.text == text) {
            return a.width;
        }
    }
    const int width = metrics(face).horizontalAdvance(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    if (advances_.size() < kKept) {
        advances_.push_back({k, std::string(text), width});
    } else {
        // Once full, the slots are overwritten in turn, and slot 63 is followed by slot 0. A hit
        // does not move an entry, so the oldest is the one stored first, not the one used least
        // recently.
        advances_[nextAdvance_] = {k, std::string(text), width};
        nextAdvance_ = (nextAdvance_ + 1) % kKept;
    }
    return width;
}

} // namespace vodogled::qt
