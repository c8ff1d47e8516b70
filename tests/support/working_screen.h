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
        form.create();
        form.clickButton(form.Button12);
        surface.take();
    }

    void click(UpDown& upDown, Arrow arrow, int times)
    {
        for (int i = 0; i < times; ++i) {
            form.clickArrow(upDown, arrow);
        }
    }

    [[nodiscard]] std::vector<std::string> visibleMemos() const
    {
        std::vector<std::string> names;
        for (const Memo* memo : form.memos()) {
            if (memo->visible()) {
                names.push_back(memo->name());
            }
        }
        return names;
    }

    /// The picture log of every canvas operation since the last take().
    FakeSurface surface;
    TForm1 form{surface, 1024};
};

} // namespace vodogled::test
