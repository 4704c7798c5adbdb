#pragma once

#include <string>

namespace platform {

// The language of the whole process: dates (LC_TIME) and sorting (LC_COLLATE) German, in the C
// library and in what Qt takes from the environment (its file and print dialogs); numbers stay
// those of the C locale, so that no file is written with a decimal comma. The character type
// (LC_CTYPE, the file names' encoding) stays the user's where LC_ALL, LC_CTYPE or LANG names a
// UTF-8 locale, otherwise it is C.UTF-8. Call before the QApplication is made: Qt reads the
// environment once. Categories whose locale is not installed stay as they are.
void UseGermanProcessLocale();

// The locale dates and sorting use.
inline constexpr char GermanLocale[] = "de_DE.UTF-8";

// The user's locale for the character type, as UseGermanProcessLocale chooses it from the
// values of LC_ALL, LC_CTYPE and LANG (empty when unset).
std::string CharacterTypeLocale(const std::string& all, const std::string& ctype, const std::string& lang);

} // namespace platform
