#pragma once

#include "app/form1.h"
#include "support/forced_actions.h"
#include "support/scene_relations.h"

#include <cstdint>
#include <iterator>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace vodogled::test {

/// Seeded random sequences of clicks, arrows and keys, and their scripts
/// for vodogled-script.
///
/// Visible: only what a user can do with what is visible at that moment.
/// Every: any control, visible or not, straight through to its handler.
enum class Reach { Visible, Every };

/// One line of a script: an action, repeated `count` times.
struct Action {
    Event::Kind kind = Event::Kind::Key;
    std::string control; // the button or up-down
    char32_t key = U'n';
    int count = 1;
    bool forced = false; // reaches the handler even while hidden
};

inline std::string utf8(char32_t c)
{
    std::string out;
    const auto byte = [&](uint32_t b) { out += static_cast<char>(b); };
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | (c >> 6));
        byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        byte(0xE0 | (c >> 12));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | (c >> 18));
        byte(0x80 | ((c >> 12) & 0x3F));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
    return out;
}

/// The action in the scripted runner's words.
inline std::string scriptLine(const Action& a)
{
    std::string line = a.forced ? "force " : "";
    switch (a.kind) {
    case Event::Kind::Click:
        return line + "click " + a.control;
    case Event::Kind::Up:
        line += "up " + a.control;
        break;
    case Event::Kind::Down:
        line += "down " + a.control;
        break;
    case Event::Kind::Key:
        line += "key " + (a.key == U' ' ? std::string("space") : utf8(a.key));
        break;
    }
    return a.count > 1 ? line + ' ' + std::to_string(a.count) : line;
}

inline std::string replayScript(int width, const std::vector<Action>& actions)
{
    std::string script = "screen " + std::to_string(width) + '\n';
    for (const Action& a : actions) {
        script += scriptLine(a) + '\n';
    }
    return script;
}

inline Button& buttonNamed(TForm1& f, const std::string& name)
{
    for (Button* b : f.buttons()) {
        if (b->name() == name) {
            return *b;
        }
    }
    throw std::logic_error("no button " + name);
}

inline UpDown& upDownNamed(TForm1& f, const std::string& name)
{
    for (UpDown* u : f.upDowns()) {
        if (u->name() == name) {
            return *u;
        }
    }
    throw std::logic_error("no up-down " + name);
}

/// One repetition of the action, as the runner performs it; the event it
/// was.
inline Event performOnce(TForm1& f, const Action& a)
{
    switch (a.kind) {
    case Event::Kind::Click: {
        Button& button = buttonNamed(f, a.control);
        if (a.forced) {
            forceClick(f, button);
        } else {
            f.clickButton(button);
        }
        return {a.kind, &button};
    }
    case Event::Kind::Up:
    case Event::Kind::Down: {
        UpDown& upDown = upDownNamed(f, a.control);
        const Arrow arrow = a.kind == Event::Kind::Up ? Arrow::Up : Arrow::Down;
        if (a.forced) {
            forceArrow(f, upDown, arrow);
        } else {
            f.clickArrow(upDown, arrow);
        }
        return {a.kind, &upDown};
    }
    case Event::Kind::Key:
        break;
    }
    f.keyPress(a.key);
    return {a.kind, nullptr};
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
            return Action{Event::Kind::Click, f.Button3.name(), U'n', 1, false};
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
            a.kind = Event::Kind::Click;
            a.control = pick(buttons)->name();
            a.forced = every;
        } else if (roll < 65 && !upDowns.empty()) {
            a.kind = std::uniform_int_distribution<int>(0, 1)(rng_) == 0 ? Event::Kind::Up
                                                                         : Event::Kind::Down;
            a.control = pick(upDowns)->name();
            // Enough to cross the widest range, 300 positions.
            a.count = repetitions(320);
            a.forced = every;
        } else {
            a.kind = Event::Kind::Key;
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

} // namespace vodogled::test
