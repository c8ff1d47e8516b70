#pragma once

#include "app/form1.h"
#include "scene/overlay_choices.h"
#include "script/actions.h"
#include "script/perform.h"
#include "support/scene_relations.h"

#include <cstdint>
#include <iterator>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace vodogled::test {

/// Seeded random sequences of clicks, arrows, keys and the choices shown
/// beside the sketches, and their scripts for vodogled-script.
///
/// Visible: only what a user can do with what is visible at that moment.
/// Every: any control, visible or not, straight through to its handler.
enum class Reach { Visible, Every };

using script::Action;

/// The event that one repetition of a click, an arrow or a key is.
inline Event::Kind eventKind(const Action& a)
{
    switch (a.kind) {
    case Action::Kind::Click:
        return Event::Kind::Click;
    case Action::Kind::Up:
        return Event::Kind::Up;
    case Action::Kind::Down:
        return Event::Kind::Down;
    case Action::Kind::Tab:
    case Action::Kind::Backtab:
        return Event::Kind::Tab;
    case Action::Kind::Show:
        return Event::Kind::Show;
    default:
        return Event::Kind::Key;
    }
}

inline std::string replayScript(int width, const std::vector<Action>& actions)
{
    std::string script = "screen " + std::to_string(width) + '\n';
    for (const Action& a : actions) {
        script += script::actionLine(a) + '\n';
    }
    return script;
}

/// One repetition of the action, as the runner performs it; the event it
/// was.
inline Event performOnce(TForm1& f, const Action& a)
{
    if (a.kind == Action::Kind::Show) {
        // A choice is set as the menu sets it, in a handler of its own.
        script::perform(f, a);
        return {Event::Kind::Show, nullptr};
    }
    return {eventKind(a), script::performOnce(f, a)};
}

/// The actions of one seed, each chosen from the window as it is when it is
/// asked for; "Konec" comes, if at all, as the last.
class SequenceGenerator {
public:
    static constexpr int kShortest = 20; // lines
    static constexpr int kLongest = 120;

    SequenceGenerator(Reach reach, int width, uint32_t seed) : reach_(reach)
    {
        std::seed_seq sequence{seed, static_cast<uint32_t>(width), static_cast<uint32_t>(reach)};
        rng_.seed(sequence);
        lines_ = std::uniform_int_distribution<int>(kShortest, kLongest)(rng_);
        endsWithKonec_ = std::uniform_int_distribution<int>(0, 2)(rng_) == 0;
    }

    std::optional<Action> next(TForm1& f)
    {
        if (f.terminated() || given_ > lines_ || (given_ == lines_ && !endsWithKonec_)) {
            return std::nullopt;
        }
        ++given_;
        if (given_ > lines_) {
            return Action{Action::Kind::Click, f.Button3.name(), U'n', 1, false};
        }
        return choose(f);
    }

private:
    /// How many times an action is repeated: mostly once, sometimes a few
    /// times, now and then a long run (a key or an arrow held down).
    int repetitions(int longest)
    {
        const int roll = std::uniform_int_distribution<int>(0, 99)(rng_);
        if (roll < 65) {
            return 1;
        }
        if (roll < 88) {
            return std::uniform_int_distribution<int>(2, 12)(rng_);
        }
        return std::uniform_int_distribution<int>(13, longest)(rng_);
    }

    char32_t anyKey()
    {
        // The lesson's key, Slovene letters, symbols, a space and a
        // character beyond the basic plane, or any printable ASCII.
        static constexpr char32_t kKeys[] = {U'n', U'N', U' ', U'č', U'Š', U'ž',
                                             U'€', U'ß', U'<', U'#', U'~', U'\U0001F600'};
        const int roll = std::uniform_int_distribution<int>(0, 9)(rng_);
        if (roll < 4) {
            return U'n';
        }
        if (roll < 7) {
            return kKeys[std::uniform_int_distribution<size_t>(0, std::size(kKeys) - 1)(rng_)];
        }
        return std::uniform_int_distribution<char32_t>(0x21, 0x7E)(rng_);
    }

    template <typename T> const T* pick(const std::vector<const T*>& from)
    {
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(rng_)];
    }

    Action choose(TForm1& f)
    {
        const bool every = reach_ == Reach::Every;
        std::vector<const Button*> buttons;
        for (const Button* b : f.buttons()) {
            if (b != &f.Button3 && (every || b->visible())) {
                buttons.push_back(b);
            }
        }
        std::vector<const UpDown*> upDowns;
        for (const UpDown* u : f.upDowns()) {
            if (every || u->visible()) {
                upDowns.push_back(u);
            }
        }
        Action a;
        const int roll = std::uniform_int_distribution<int>(0, 99)(rng_);
        if (roll < 35 && !buttons.empty()) {
            a.kind = Action::Kind::Click;
            a.name = pick(buttons)->name();
            a.forced = every;
        } else if (roll < 65 && !upDowns.empty()) {
            a.kind = std::uniform_int_distribution<int>(0, 1)(rng_) == 0 ? Action::Kind::Up
                                                                         : Action::Kind::Down;
            a.name = pick(upDowns)->name();
            // Enough to cross the widest range, 300 positions.
            a.count = repetitions(320);
            a.forced = every;
        } else if (roll < 70) {
            // Tab and Shift+Tab move the focus that a later space clicks.
            a.kind = std::uniform_int_distribution<int>(0, 1)(rng_) == 0 ? Action::Kind::Tab
                                                                         : Action::Kind::Backtab;
            a.count = repetitions(20);
        } else if (roll < 76) {
            // A choice beside the sketches, turned on more often than off so
            // that several are shown together while the keys trace pairs.
            a.kind = Action::Kind::Show;
            a.name = std::string(kOverlayChoiceNames[std::uniform_int_distribution<size_t>(
                0, kOverlayChoiceCount - 1)(rng_)]);
            a.on = std::uniform_int_distribution<int>(0, 2)(rng_) != 0;
        } else {
            a.kind = Action::Kind::Key;
            a.key = anyKey();
            a.count = repetitions(400);
        }
        return a;
    }

    Reach reach_;
    std::mt19937 rng_;
    int lines_ = 0;
    bool endsWithKonec_ = false;
    int given_ = 0;
};

/// The sequence of one seed, performed on the window as it is generated
/// (each action chosen from the window as it then is); the actions it took.
inline std::vector<Action> runSequence(TForm1& f, Reach reach, int width, uint32_t seed)
{
    SequenceGenerator generator(reach, width, seed);
    std::vector<Action> actions;
    while (const std::optional<Action> action = generator.next(f)) {
        actions.push_back(*action);
        for (int i = 0; i < action->count && !f.terminated(); ++i) {
            performOnce(f, *action);
        }
    }
    return actions;
}

} // namespace vodogled::test
