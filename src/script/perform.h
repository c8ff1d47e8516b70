#pragma once

#include "app/form1.h"
#include "script/actions.h"

namespace vodogled::script {

/// Whether the action changes the program (a click, key, arrow, Tab or the
/// language) rather than reporting on it or writing a file, which only the
/// runner does.
[[nodiscard]] bool changesProgram(const Action& action) noexcept;

/// The action applied to the program, as every face applies it: each
/// repetition of a click, key, arrow or Tab until the program ends, or the
/// language of `lang`. An action that does not change the program does
/// nothing here.
void perform(TForm1& form, const Action& action);

} // namespace vodogled::script
