// vodogled-script: replays a run of the program without a display.
//
//   vodogled-script [FILE]      actions from FILE, or from standard input
//
// The log goes to standard output; a line that cannot be read stops the run
// with "line N: why" on standard error and exit status 2.

#include "script/qt/qt_pictures.h"
#include "script/script_runner.h"
#include "toolkit/qt/fonts.h"

#include <QGuiApplication>
#include <QtGlobal>
#include <csignal>
#include <cstdio>
#include <iostream>

int main(int argc, char* argv[])
{
    // Before Qt opens any file, which could take a closed stream's place.
    const vodogled::script::ClosedStreams closed = vodogled::script::occupyClosedStreams();
    // A file over the process's size limit is a write that fails, reported
    // as such, not a signal that ends the runner.
    std::signal(SIGXFSZ, SIG_IGN);
    // The picture is drawn into an image, never onto a screen: no display is
    // needed, wherever the runner runs.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Standard error carries the runner's own "line N: why" and nothing else.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QGuiApplication app(argc, argv);
    vodogled::qt::installWindowFont();

    std::ios::sync_with_stdio(false);
    vodogled::script::ScriptRunner runner(std::cout, std::cerr, vodogled::script::qtPictures());
    return runner.runMain(argc, argv, "vodogled-script [FILE | --lesson LESSON]", closed);
}
