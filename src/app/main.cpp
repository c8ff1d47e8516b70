// Vodogled: where the virtual image of a point lies when it is seen through
// a flat water surface.

#include "app/qt/program.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    return vodogled::runProgram(app);
}
