/*
 * Finds the font file for each style on first use and remembers the result for the rest of the
 * run.
 */
#include "FontFiles.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace engine::FontFiles {

namespace {
namespace fs = std::filesystem;

std::string Search(const std::string& file) {
    std::vector<std::string> dirs = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                                     "/usr/local/share/fonts"};
    // Put in front, so a font in this folder wins over the system ones.
    if (const char* env = std::getenv("VORLAN_FONT_DIR")) dirs.insert(dirs.begin(), env);
    // The error_code overloads make a missing or unreadable folder count as no match instead of
    // throwing.
    std::error_code ec;
    for (const auto& d : dirs)
        if (fs::exists(fs::path(d) / file, ec)) return (fs::path(d) / file).string();
    for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        if (!fs::is_directory(root, ec)) continue;
        for (fs::recursive_directory_iterator it(root, ec), end; it != end; it.increment(ec)) {
            if (ec) break;
            if (it->path().filename() == file) return it->path().string();
        }
    }
    return {};
}

std::string Find(FontStyle style) {
    const char* file = style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    std::string p = Search(file);
    // Without a bold file, bold text uses the regular one; the error is logged only if that is
    // missing too.
    if (p.empty() && style == FontStyle::Bold) p = Search("DejaVuSans.ttf");
    if (p.empty())
        log::Error("render: font ", file,
                   " not found (install fonts-dejavu-core or set VORLAN_FONT_DIR); texts are not drawn");
    return p;
}
}  // namespace

// The first call resolves both styles, so later changes to the environment or the folders have no
// effect.
const std::string& Path(FontStyle style) {
    static const std::string regular = Find(FontStyle::Regular);
    static const std::string bold = Find(FontStyle::Bold);
    return style == FontStyle::Bold ? bold : regular;
}

}  // namespace engine::FontFiles
