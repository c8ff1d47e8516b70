// Writes the desktop's measures of text, as the window and the runner take
// them, for the web page: for each pixel height and weight of the design's
// fonts, the advance of every character given on standard input (UTF-8)
// and the kerning of every pair of them that has one, in whole pixels. A
// text's width on the desktop is the sum of its characters' advances and of
// its pairs' kernings, so that the page lays out its words in the boxes the
// desktop gives them.
//
//   vodogled-measures < CHARACTERS > desktop_measures.json

#include "toolkit/qt/fonts.h"

#include <QGuiApplication>
#include <QString>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

using namespace vodogled;

namespace {

// Every size and weight the design draws text in.
constexpr int kPixelHeights[] = {11, 13, 16, 19};

std::string quoted(const QString& s)
{
    std::string out = "\"";
    for (const QChar c : s) {
        if (c == u'"' || c == u'\\') {
            out += '\\';
        }
        out += QString(c).toStdString();
    }
    return out + "\"";
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    qt::installWindowFont();
    const std::string input{std::istreambuf_iterator<char>(std::cin), {}};
    const QString characters = QString::fromUtf8(input).remove(u'\n');
    qt::FontBook book;
    std::printf("{");
    bool firstTable = true;
    for (const int pixels : kPixelHeights) {
        for (const bool bold : {false, true}) {
            const QFontMetrics& m = book.metrics({pixels, bold, clWindowText});
            std::printf("%s\n\"%d%s\": {\"advances\": {", firstTable ? "" : ",", pixels,
                        bold ? "b" : "");
            firstTable = false;
            bool first = true;
            for (const QChar c : characters) {
                std::printf("%s%s: %d", first ? "" : ", ", quoted(c).c_str(),
                            m.horizontalAdvance(c));
                first = false;
            }
            std::printf("},\n \"kernings\": {");
            first = true;
            for (const QChar a : characters) {
                for (const QChar b : characters) {
                    const QString pair = QString(a) + b;
                    const int kerning =
                        m.horizontalAdvance(pair) - m.horizontalAdvance(a) - m.horizontalAdvance(b);
                    if (kerning != 0) {
                        std::printf("%s%s: %d", first ? "" : ", ", quoted(pair).c_str(), kerning);
                        first = false;
                    }
                }
            }
            std::printf("}}");
        }
    }
    std::printf("\n}\n");
    return 0;
}
