// vodogled-replay: the scripted runner without Qt, for builds with no
// display library at all (other processors, WebAssembly). It writes the same
// log as vodogled-script; it draws no pictures, so `png` is a line it cannot
// read, and the sizes of labels in `controls` come from its own measure.
//
//   vodogled-replay [FILE]      actions from FILE, or from standard input

#include "script/null_picture.h"
#include "script/script_runner.h"

#include <iostream>

int main(int argc, char* argv[])
{
    const vodogled::script::ClosedStreams closed = vodogled::script::occupyClosedStreams();
    std::ios::sync_with_stdio(false);
    vodogled::script::ScriptRunner runner(std::cout, std::cerr, vodogled::script::nullPictures());
    return runner.runMain(argc, argv, "vodogled-replay [FILE | --lesson LESSON]", closed);
}
