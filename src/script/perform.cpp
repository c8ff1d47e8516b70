/*
 * Sorts actions into those that change the program and those that do not, and applies the first
 * sort to a form. Language and overlay choices are made here inside runHandler; the other changing
 * actions go to performOnce.
 */
#include "script/perform.h"

#include "res/language.h"

namespace vodogled::script {

bool changesProgram(const Action& action) noexcept
{
    // There is no default case, so a compiler that warns about switches can point out a kind added
    // later.
    switch (action.kind) {
    case Action::Kind::Click:
    case Action::Kind::Key:
    case Action::Kind::Up:
    case Action::Kind::Down:
    case Action::Kind::Tab:
    case Action::Kind::Backtab:
    case Action::Kind::Navigate:
    case Action::Kind::Lang:
    case Action::Kind::Afresh:
    case Action::Kind::Show:
        return true;
    case Action::Kind::Dump:
    case Action::Kind::Controls:
    case Action::Kind::Focus:
    case Action::Kind::Describe:
    case Action::Kind::Spoken:
    case Action::Kind::Png:
    case Action::Kind::Save:
        return false;
    }
    return false;
}

void perform(TForm1& form, const Action& action)
{
    if (action.kind == Action::Kind::Lang) {
        if (const auto language = res::languageOfCode(action.name)) {
            form.runHandler([&] { form.setLanguage(*language); });
        }
        return;
    }
    if (action.kind == Action::Kind::Show) {
        if (const auto choice = overlayChoiceNamed(action.name)) {
            form.runHandler([&] { form.setShown(*choice, action.on); });
        }
        return;
    }
    if (!changesProgram(action)) {
        return;
    }
    // Handed over a single time whatever its count, which performOnce receives with the action.
    if (action.kind == Action::Kind::Click) {
        performOnce(form, action);
        return;
    }
    // The end is checked before each repetition: with a count of 5 and a program that ends during
    // the second, two are performed.
    for (int i = 0; i < action.count && !form.terminated(); ++i) {
        performOnce(form, action);
    }
}

} // namespace vodogled::script
