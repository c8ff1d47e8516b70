/*
 * Checks how a ListenerFanOut passes calls on to the listeners added to it. Two recording
 * listeners, one of which wants words, write into the same list, so the list shows who was told,
 * what, and in which order across both. The fan's own answers about wanting words are asked before
 * and after each change of its listeners, since they depend on who is in it at that moment. Last,
 * one listener is removed and the other must still be told.
 */
#include "toolkit/controls.h"
#include "toolkit/listener_fan_out.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace vodogled {
namespace {

/// Writes each call it is told, after its name, to a shared list; with
/// `wantsWords` it wants the picture's words and the spoken ones.
class Told final : public WindowListener {
public:
    // The list is held by reference, so it must outlive the listener; the test declares it first
    // for that reason.
    Told(std::string name, std::vector<std::string>& calls, bool wantsWords)
        : name_(std::move(name)), calls_(calls), wantsWords_(wantsWords)
    {
    }
    void controlChanged(Control& c, ControlChange) override { note("changed " + c.name()); }
    void labelPainted(const Label& l) override { note("painted " + l.name()); }
    void hiddenClick(const Control& c) override { note("hidden " + c.name()); }
    // The focus may be null, when no control has it; that is written as `none`.
    void focusChanged(const Control* f) override { note("focus " + (f ? f->name() : "none")); }
    void memoScrolled(const Memo& m, NavigationKey) override { note("scrolled " + m.name()); }
    [[nodiscard]] bool wantsPictureWords() const noexcept override { return wantsWords_; }
    void pictureDescribed(const std::string& d) override { note("described " + d); }
    // Both questions get the same answer from one flag, so a listener here wants both kinds of
    // words or neither.
    [[nodiscard]] bool wantsAnnouncements() const noexcept override { return wantsWords_; }
    void announced(const std::string& w) override { note("announced " + w); }
    void handlerFailed(const std::string& w) override { note("failed " + w); }
    void failureContained(const std::string& w) override { note("contained " + w); }
    void terminated() override { note("terminated"); }
    void afreshOffered() override { note("afresh"); }
    void endOffered() override { note("end offered"); }

private:
    void note(const std::string& call) { calls_.push_back(name_ + ": " + call); }
    std::string name_;
    std::vector<std::string>& calls_;
    bool wantsWords_;
};

TEST(ListenerFanOut, TellsEachListenerEveryCallInTheOrderAdded)
{
    std::vector<std::string> calls;
    Told log("log", calls, false);
    Told face("face", calls, true);
    ListenerFanOut fan;
    // With no listeners the fan wants nothing, and adding one that wants nothing does not change
    // that.
    EXPECT_FALSE(fan.wantsPictureWords());
    EXPECT_FALSE(fan.wantsAnnouncements());
    fan.add(log);
    EXPECT_FALSE(fan.wantsPictureWords());
    EXPECT_FALSE(fan.wantsAnnouncements());
    fan.add(face);
    // One listener that wants the words is enough for the fan to want them, though the first still
    // does not.
    EXPECT_TRUE(fan.wantsPictureWords());
    EXPECT_TRUE(fan.wantsAnnouncements());

    Label label("Label1", ControlDesign{});
    Memo memo("Memo2", ControlDesign{}, MemoLook{});
    fan.controlChanged(label, ControlChange::Caption);
    fan.labelPainted(label);
    fan.hiddenClick(label);
    // A null focus must pass through the fan to both listeners unchanged.
    fan.focusChanged(nullptr);
    fan.memoScrolled(memo, NavigationKey::Down);
    fan.pictureDescribed("words");
    fan.announced("spoken");
    fan.handlerFailed("x");
    fan.failureContained("y");
    fan.afreshOffered();
    fan.endOffered();
    fan.terminated();
    // Comparing the whole list catches a call lost, doubled or out of order: for each call `log`
    // comes before `face`, as they were added.
    EXPECT_EQ(
        calls,
        (std::vector<std::string>{
            "log: changed Label1", "face: changed Label1", "log: painted Label1",
            "face: painted Label1", "log: hidden Label1", "face: hidden Label1", "log: focus none",
            "face: focus none", "log: scrolled Memo2", "face: scrolled Memo2",
            // Only the one that wants the words is told them.
            "face: described words", "face: announced spoken", "log: failed x", "face: failed x",
            "log: contained y", "face: contained y", "log: afresh", "face: afresh",
            "log: end offered", "face: end offered", "log: terminated", "face: terminated"}));

    // Emptied so that the last comparison sees only what is told after the removal.
    calls.clear();
    fan.remove(face);
    // The answer is not remembered from before: with `face` gone, nobody left wants the words.
    EXPECT_FALSE(fan.wantsPictureWords());
    EXPECT_FALSE(fan.wantsAnnouncements());
    fan.terminated();
    EXPECT_EQ(calls, std::vector<std::string>{"log: terminated"});
}

} // namespace
} // namespace vodogled
