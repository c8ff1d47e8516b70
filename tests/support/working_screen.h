#pragma once

#include "app/form1.h"
#include "support/fake_surface.h"

#include <string>
#include <vector>

namespace vodogled::test {

/// The working screen right after "Začetek", with the picture log emptied.
struct WorkingScreen {
    WorkingScreen()
    {
        f.create();
        f.clickButton(f.Button12);
        s.take();
    }

    void click(UpDown& upDown, Arrow arrow, int times)
    {
        for (int i = 0; i < times; ++i) {
            f.clickArrow(upDown, arrow);
        }
    }

    [[nodiscard]] std::vector<std::string> visibleMemos() const
    {
        std::vector<std::string> names;
        for (const Memo* memo : f.memos()) {
            if (memo->visible()) {
                names.push_back(memo->name());
            }
        }
        return names;
    }

    FakeSurface s;
    TForm1 f{s, 1024};
};

} // namespace vodogled::test
