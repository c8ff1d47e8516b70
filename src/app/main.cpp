// Vodogled: where the virtual image of a point lies when it is seen through
// a flat water surface.

#include "app/form1.h"
#include "res/strings.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/main_window.h"
#include "toolkit/qt/raster_surface.h"

#include <QApplication>
#include <QScreen>
#include <algorithm>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    vodogled::qt::installWindowFont();

    // The width of the screen is the one outside fact the program uses.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect screenArea = screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);

    vodogled::qt::FontBook fonts;
    // The picture is never drawn below y = 800; the image grows with the
    // window beyond the screen if need be.
    vodogled::qt::RasterSurface picture(std::max(screenArea.width(), 1024),
                                        std::max(screenArea.height(), 800), fonts);
    vodogled::TForm1 form(picture, screenArea.width());
    vodogled::qt::MainWindow window(form, picture, fonts);
    window.setWindowTitle(QString::fromUtf8(vodogled::res::kWindowCaption.data(),
                                            vodogled::res::kWindowCaption.size()));

    // The window is shown before the creation handler runs, which changes the
    // controls before any input is taken.
    window.showAtStart();
    form.create();
    window.flushPicture();
    if (form.terminated()) {
        return 0;
    }
    return QApplication::exec();
}
