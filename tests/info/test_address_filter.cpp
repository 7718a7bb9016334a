#include <gtest/gtest.h>

#include <string>

#include "info/update_texts.hpp"

// What the version file may name as the page to open in the desktop shell: a web page on a host.
TEST(AddressFilter, OnlyWebPagesOnAHostPass) {
    using namespace std::string_literals;
    for (const char* address : {"HTTPS://Korvane-DE.example/software/korvane.html",
                                "http://127.0.0.1:8080/a?b=c#d", "http://[2001:db8::1]:80/"}) {
        EXPECT_TRUE(korvane::IsWebPageAddress(address)) << address;
    }
    for (const std::string& address :
         {"http://korvane.example\\share"s, "http://user:secret@korvane.example/"s,
          "http://korvane.example/\0.exe"s, "http://korvane.example:/"s,
          "http://korvane.example/ -x"s, "http:///etc/passwd"s, "file:///etc/passwd"s,
          "C:\\Windows\\system32\\calc.exe"s, "korvane.example/software"s}) {
        EXPECT_FALSE(korvane::IsWebPageAddress(address)) << address;
    }
}
