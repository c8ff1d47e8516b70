#include "app/form1.h"
#include "support/fake_surface.h"

#include <gtest/gtest.h>

namespace vodogled {
namespace {

TEST(FormCreate, LeavesOnlyTheTitleScreenVisible)
{
    test::FakeSurface surface;
    TForm1 form(surface, 1024);
    form.create();
    std::vector<std::string> visible;
    for (const Label* label : form.labels()) {
        if (label->visible()) {
            visible.push_back(label->name());
        }
    }
    for (const Button* button : form.buttons()) {
        if (button->visible()) {
            visible.push_back(button->name());
        }
    }
    for (const UpDown* upDown : form.upDowns()) {
        EXPECT_FALSE(upDown->visible()) << upDown->name();
    }
    for (const Memo* memo : form.memos()) {
        EXPECT_FALSE(memo->visible()) << memo->name();
    }
    EXPECT_EQ(visible, (std::vector<std::string>{"Label14", "Label15", "Label16", "Label17",
                                                 "Label18", "Label21", "Label22", "Label23",
                                                 "Label24", "Button3", "Button12"}));
}

} // namespace
} // namespace vodogled
