#include <gtest/gtest.h>

#include <string>

#include "info/update_texts.hpp"

using korvane::IsWebPageAddress;

// What the version file may name as the page to open in the desktop shell.
TEST(AddressFilter, OnlyWebPagesOnAHostPass) {
    using namespace std::string_literals;
    const struct {
        int line;
        std::string address;
        bool page;
    } cases[] = {
        {__LINE__, "https://korvane.example/software/korvane/korvane.html", true},
        {__LINE__, "HTTP://Korvane-DE.example", true},
        {__LINE__, "http://127.0.0.1:8080/a?b=c#d", true},
        {__LINE__, "http://[2001:db8::1]:80/", true},
        {__LINE__, "http://\\\\server\\share", false},
        {__LINE__, "http://korvane.example\\share", false},
        {__LINE__, "http://user:secret@korvane.example/", false},
        {__LINE__, "http://korvane.example/\0.exe"s, false},
        {__LINE__, "http://korvane.example:/", false},
        {__LINE__, "http://korvane.example/ -x", false},
        {__LINE__, "http:///etc/passwd", false},
        {__LINE__, "file:///etc/passwd", false},
        {__LINE__, "ftp://korvane.example/", false},
        {__LINE__, "C:\\Windows\\system32\\calc.exe", false},
        {__LINE__, "korvane.example/software", false},
        {__LINE__, "unknown", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(IsWebPageAddress(c.address), c.page);
    }
}
