// vodogled-sequences: writes the randomised test's action sequences as
// scripts for the runner, so that other builds of the runner (without Qt,
// for other processors) can be compared with it log for log.
//
//   vodogled-sequences DIR COUNT     DIR/seq1.txt … DIR/seqCOUNT.txt
//
// The sequences take turns over both reaches and the screens 800, 1024 and
// 1280 wide; each ends with `dump`, so that the scene's last values are
// compared too.

#include "support/fake_surface.h"
#include "support/fuzz_sequences.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char* argv[])
{
    using namespace vodogled;
    int count = 0;
    const std::string countText = argc == 3 ? argv[2] : "";
    const auto [end, error] =
        std::from_chars(countText.data(), countText.data() + countText.size(), count);
    if (argc != 3 || error != std::errc() || end != countText.data() + countText.size() ||
        count < 1) {
        std::cerr << "usage: vodogled-sequences DIR COUNT\n";
        return 2;
    }
    constexpr int kWidths[] = {800, 1024, 1280};
    for (int i = 0; i < count; ++i) {
        const auto reach = i % 2 == 0 ? test::Reach::Visible : test::Reach::Every;
        const int width = kWidths[(i / 2) % 3];
        const auto seed = static_cast<uint32_t>(i / 6 + 1);
        test::FakeSurface surface;
        TForm1 form(surface, width);
        form.create();
        const std::vector<test::Action> actions = test::runSequence(form, reach, width, seed);
        const std::string file = std::string(argv[1]) + "/seq" + std::to_string(i + 1) + ".txt";
        std::ofstream out(file, std::ios::binary);
        out << test::replayScript(width, actions) << "dump\n";
        if (!out) {
            std::cerr << "cannot write " << file << '\n';
            return 2;
        }
    }
    return 0;
}
