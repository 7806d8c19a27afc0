/*
 * Turns a font style into the path of a font file on disk. Path answers from two strings filled on
 * its first call; behind it, Locate tries its sources in turn and stops at the first non-empty
 * path. An empty string means "not found" throughout, and file system errors count as not found
 * rather than throwing.
 */
#include "FontFiles.h"

#include <fontconfig/fontconfig.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace engine::FontFiles {

namespace {
namespace fs = std::filesystem;

const char* FileName(FontStyle style) { return style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"; }

// Tries the file directly in each folder before walking any tree, so a direct hit in a later
// folder wins over a nested one in an earlier folder.
std::string InFolders(const std::string& file, const std::vector<std::string>& folders) {
    std::error_code ec;
    for (const auto& d : folders)
        if (fs::exists(fs::path(d) / file, ec)) return (fs::path(d) / file).string();
    for (const auto& root : folders) {
        if (!fs::is_directory(root, ec)) continue;
        for (fs::recursive_directory_iterator it(root, ec), end; it != end; it.increment(ec)) {
            // An unreadable directory ends the walk of this root only; the next root is still
            // tried.
            if (ec) break;
            if (it->path().filename() == file) return it->path().string();
        }
    }
    return {};
}

// Files the text library can open: TrueType and OpenType outlines.
bool Loadable(const std::string& path) {
    std::string ext = fs::path(path).extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}
}  // namespace

std::string FromFontconfig(FontStyle style) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    std::string found;
    // DejaVu Sans when the system has it, else whatever it calls sans-serif.
    FcPattern* want = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans,sans-serif"));
    if (want) {
        FcPatternAddInteger(want, FC_WEIGHT, style == FontStyle::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(want, FC_SLANT, FC_SLANT_ROMAN);
        FcPatternAddBool(want, FC_SCALABLE, FcTrue);
        FcConfigSubstitute(config, want, FcMatchPattern);
        FcDefaultSubstitute(want);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, want, &result)) {
            FcChar8* file = nullptr;
            FcBool scalable = FcFalse;
            // A match that does not state whether it is scalable is accepted; only an explicit
            // false rejects it.
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file &&
                (FcPatternGetBool(match, FC_SCALABLE, 0, &scalable) != FcResultMatch || scalable)) {
                // Copied because file points into match, which is destroyed below.
                std::string path(reinterpret_cast<const char*>(file));
                std::error_code ec;
                if (Loadable(path) && fs::exists(path, ec)) found = path;
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(want);
    }
    FcConfigDestroy(config);
    return found;
}

std::string Locate(FontStyle style, const std::vector<std::string>& folders) {
    if (const char* env = std::getenv("VORLAN_FONT_DIR"); env && *env) {
        std::string p = InFolders(FileName(style), {env});
        // A bold face missing here falls back to the regular file in the same folder, ahead of any
        // bold face fontconfig could offer.
        if (p.empty() && style == FontStyle::Bold) p = InFolders(FileName(FontStyle::Regular), {env});
        if (!p.empty()) return p;
    }
    std::string p = FromFontconfig(style);
    if (p.empty()) p = InFolders(FileName(style), folders);
    if (p.empty() && style == FontStyle::Bold) p = InFolders(FileName(FontStyle::Regular), folders);
    return p;
}

namespace {
std::string Find(FontStyle style) {
    std::string p = Locate(style, {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts",
                                   "/usr/local/share/fonts"});
    if (p.empty())
        log::Error("render: no sans-serif font found (install fontconfig and fonts-dejavu-core, or set "
                   "VORLAN_FONT_DIR); texts are not drawn");
    return p;
}
}  // namespace

const std::string& Path(FontStyle style) {
    // Both styles are looked up on the first call, whichever is asked for, and kept for the life
    // of the process, so a later change of VORLAN_FONT_DIR has no effect.
    static const std::string regular = Find(FontStyle::Regular);
    static const std::string bold = Find(FontStyle::Bold);
    return style == FontStyle::Bold ? bold : regular;
}

}  // namespace engine::FontFiles
