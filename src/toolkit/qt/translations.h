#pragma once

class QCoreApplication;

namespace vodogled::qt {

/// Qt's own words (the file, print and message dialogs, the standard
/// buttons) in Slovene, as the program's are, from Qt's translations folder
/// where Qt's Slovene catalogue is installed; in English where it is not.
/// True where it was loaded.
bool installTranslations(QCoreApplication& app);

/// Qt's own words follow the program's language: Slovene from the catalogue
/// loaded above, Qt's own English for any other language.
void translationsFollow(bool slovene);

} // namespace vodogled::qt
