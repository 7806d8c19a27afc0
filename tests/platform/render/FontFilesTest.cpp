// The interface's font comes from the system's font configuration, with no
// DejaVu folder needed; the folder search stays as the fallback.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/render/FontFiles.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A font configuration of its own, naming one folder, for the test's life.
class FontConfigDir {
public:
    explicit FontConfigDir(const std::string& tag) {
        root_ = fs::temp_directory_path() / ("vorlan-fonts-" + tag + "-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(fonts());
        std::ofstream(root_ / "fonts.conf") << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                            << "<fontconfig><dir>" << fonts().string() << "</dir><cachedir>"
                                            << (root_ / "cache").string() << "</cachedir></fontconfig>\n";
        if (const char* old = std::getenv("FONTCONFIG_FILE")) old_ = old;
        setenv("FONTCONFIG_FILE", (root_ / "fonts.conf").c_str(), 1);
        unsetenv("VORLAN_FONT_DIR");
    }
    ~FontConfigDir() {
        if (old_.empty()) unsetenv("FONTCONFIG_FILE");
        else setenv("FONTCONFIG_FILE", old_.c_str(), 1);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    fs::path fonts() const { return root_ / "fonts"; }
    fs::path other() const { return root_ / "other"; }

private:
    fs::path root_;
    std::string old_;
};

// A scalable sans-serif face the system has, copied under a name of its own.
std::string SystemSans() { return FontFiles::FromFontconfig(FontStyle::Regular); }

TEST(FontFiles, TheSystemsSansSerifIsFoundUnderAnyName) {
    const std::string source = SystemSans();
    if (source.empty()) GTEST_SKIP() << "no scalable sans-serif font on this machine";
    FontConfigDir dir("any-name");
    fs::copy_file(source, dir.fonts() / "PlainFace.ttf");
    EXPECT_EQ(FontFiles::Locate(FontStyle::Regular, {}), (dir.fonts() / "PlainFace.ttf").string());
    // No bold face: the regular one serves.
    EXPECT_EQ(FontFiles::Locate(FontStyle::Bold, {}), (dir.fonts() / "PlainFace.ttf").string());
}

TEST(FontFiles, WithNothingConfiguredTheFolderSearchIsTheFallback) {
    const std::string source = SystemSans();
    if (source.empty()) GTEST_SKIP() << "no scalable sans-serif font on this machine";
    FontConfigDir dir("fallback");
    EXPECT_EQ(FontFiles::Locate(FontStyle::Regular, {}), "");
    fs::create_directories(dir.other() / "deep");
    fs::copy_file(source, dir.other() / "deep" / "DejaVuSans.ttf");
    EXPECT_EQ(FontFiles::Locate(FontStyle::Regular, {dir.other().string()}),
              (dir.other() / "deep" / "DejaVuSans.ttf").string());
}

}  // namespace
}  // namespace engine
