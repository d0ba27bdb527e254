#include "ui/terminal/locale_charset.h"

#include "text/cp850.h"

#include <clocale>
#include <cstdlib>
#include <langinfo.h>

namespace ui::terminal {
namespace {

Charset charsetNamed(std::string_view codeset) {
    return text::compareIgnoringCase(codeset, "UTF-8") == 0 ||
                   text::compareIgnoringCase(codeset, "UTF8") == 0
               ? Charset::Utf8
               : Charset::Ascii;
}

// The name that decides the characters: the first of these that is set and not empty.
std::string_view localeNameOfEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"})
        if (const char* value = std::getenv(variable); value && *value)
            return value;
    return "C";
}

} // namespace

Charset charsetOfLocaleName(std::string_view name) {
    const auto dot = name.find('.');
    if (dot == std::string_view::npos)
        return Charset::Ascii;
    const auto codeset = name.substr(dot + 1);
    return charsetNamed(codeset.substr(0, codeset.find('@')));
}

Charset charsetOfLocale() {
    // A name that says UTF-8 is taken at its word: the locale's files, read and mapped at a
    // cost a start notices, would say the same, and a locale the system lacks is judged by
    // its name anyway.
    const std::string_view name = localeNameOfEnvironment();
    if (charsetOfLocaleName(name) == Charset::Utf8)
        return Charset::Utf8;
    const locale_t user = ::newlocale(LC_CTYPE_MASK, "", locale_t{});
    if (user == locale_t{})
        return charsetOfLocaleName(name);
    const Charset charset = charsetNamed(::nl_langinfo_l(CODESET, user));
    ::freelocale(user);
    return charset;
}

} // namespace ui::terminal
