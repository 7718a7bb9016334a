#include <gtest/gtest.h>

#include "info/version.hpp"
#include "info/version_file.hpp"
#include "support/fake_install.hpp"

using namespace korvane;
using namespace korvane::testing;

// Only the first, third and last characters carry meaning; anything but a digit counts as 0.
TEST(Version, WebVersionAgainstTheOwn060) {
    const std::pair<const char*, bool> cases[] = {
        {"0.6.0", false},  {"0.6.1", true}, {"1.0.0", true},    {"0.7.0", true}, {"0.5.9", false},
        {"0.10.0", false}, {"", false},     {"unknown", false}, {"0x6y1", true}, {"0.6", true},
    };
    for (const auto& [web, newer] : cases) {
        EXPECT_EQ(IsVersionTextNewer(web), newer) << web;
    }
    TempDir dir;
    EXPECT_FALSE(IsWebVersionNewer(dir.Text() + "webver.ini"));
    WriteAll(dir.Path() / "webver.ini",
             "[other]\r\nversion=9.9.9\r\n[version]\r\nversion=0.6.1\r\n");
    EXPECT_TRUE(IsWebVersionNewer(dir.Text() + "webver.ini"));
}

// The version file comes from the network: only a web page on a host that it names is handed to
// the shell.
TEST(Version, OnlyWebPagesAreOpened) {
    using namespace std::string_literals;
    for (const char* page : {"HTTPS://Korvane-DE.example/software/korvane.html?a=b",
                             "http://127.0.0.1:8080/a?b=c#d", "http://[2001:db8::1]:80/"}) {
        EXPECT_TRUE(IsWebPageAddress(page)) << page;
    }
    for (const std::string& other :
         {""s, "C:\\Windows\\system32\\calc.exe"s, "file:///etc/passwd"s, "http://"s,
          "http:///etc/passwd"s, "ftp://korvane.example/"s, "mailto:a@b.example"s, "javascript:x"s,
          " http://korvane.example/"s, "http://korvane.example/ -x"s, "http://korvane.example/\""s,
          "korvane.example/software"s, "http://korvane.example\\share"s,
          "http://user:secret@korvane.example/"s, "http://korvane.example/\0.exe"s,
          "http://korvane.example:/"s}) {
        EXPECT_FALSE(IsWebPageAddress(other)) << other;
    }
}
