#include "platform/ProcessLocale.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdlib>

namespace platform {
namespace {

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

bool NamesUtf8(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find(".utf-8") != std::string::npos || name.find(".utf8") != std::string::npos;
}

// Sets the category in the environment (for Qt and for children) and in the C library.
void Use(int category, const char* variable, const std::string& locale)
{
    ::setenv(variable, locale.c_str(), 1);
    std::setlocale(category, locale.c_str());
}

} // namespace

std::string CharacterTypeLocale(const std::string& all, const std::string& ctype, const std::string& lang)
{
    // The first that is set decides, as in the C library.
    const std::string& chosen = !all.empty() ? all : !ctype.empty() ? ctype : lang;
    return NamesUtf8(chosen) ? chosen : std::string("C.UTF-8");
}

void UseGermanProcessLocale()
{
    std::string ctype = CharacterTypeLocale(Variable("LC_ALL"), Variable("LC_CTYPE"), Variable("LANG"));
    // LC_ALL would overrule every category below.
    ::unsetenv("LC_ALL");
    if (std::setlocale(LC_CTYPE, ctype.c_str()) == nullptr)
        ctype = "C.UTF-8";
    Use(LC_CTYPE, "LC_CTYPE", ctype);
    Use(LC_NUMERIC, "LC_NUMERIC", "C");
    Use(LC_TIME, "LC_TIME", GermanLocale);
    Use(LC_COLLATE, "LC_COLLATE", GermanLocale);
}

} // namespace platform
