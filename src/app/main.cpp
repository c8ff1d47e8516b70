// Vodogled: where the virtual image of a point lies when it is seen through
// a flat water surface.

#include "app/qt/program.h"

#include <QApplication>
#include <csignal>

int main(int argc, char* argv[])
{
    // A saved picture over the process's file size limit is a save that
    // fails with its message, not a signal that ends the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    return vodogled::runProgram(app);
}
