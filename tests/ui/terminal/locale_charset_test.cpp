#include "support/variable_set_to.h"
#include "ui/terminal/locale_charset.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using ui::terminal::Charset;

TEST(LocaleCharset, ANameSaysUtf8ByItsCharacterSet) {
    const std::pair<std::string_view, Charset> cases[] = {
        {"en_GB.UTF-8", Charset::Utf8},
        {"C.utf8", Charset::Utf8},
        {"de_DE.utf8@euro", Charset::Utf8},
        {"C", Charset::Ascii},
        {"POSIX", Charset::Ascii},
        {"en_US", Charset::Ascii},
        {"de_DE.ISO-8859-1", Charset::Ascii},
        {"fr_FR.ISO-8859-15@euro", Charset::Ascii},
        {"", Charset::Ascii},
    };
    for (const auto& [name, charset] : cases)
        EXPECT_EQ(ui::terminal::charsetOfLocaleName(name), charset) << name;
}

TEST(LocaleCharset, TheEnvironmentsLocaleDecidesInTheOrderTheCLibraryReadsIt) {
    const struct {
        const char *all, *ctype, *lang;
        Charset charset;
    } cases[] = {
        {nullptr, nullptr, "C.UTF-8", Charset::Utf8},
        {nullptr, nullptr, nullptr, Charset::Ascii},
        {"C", nullptr, "C.UTF-8", Charset::Ascii},
        {"", "C.UTF-8", "C", Charset::Utf8},
        {nullptr, "POSIX", "C.UTF-8", Charset::Ascii},
        // Locales this system may well lack: judged by their names.
        {"xx_YY.UTF-8", nullptr, nullptr, Charset::Utf8},
        {nullptr, nullptr, "xx_YY.ISO-8859-1", Charset::Ascii},
    };
    for (const auto& c : cases) {
        const support::VariableSetTo all("LC_ALL", c.all), ctype("LC_CTYPE", c.ctype),
            lang("LANG", c.lang);
        EXPECT_EQ(ui::terminal::charsetOfLocale(), c.charset)
            << (c.all ? c.all : "-") << " " << (c.ctype ? c.ctype : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

} // namespace
