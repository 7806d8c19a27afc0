/*
 * Escapes text for use inside a link and opens finished links, through SDL or through a
 * replacement function shared by the whole process. OpenUrl refuses an empty link before it looks
 * for the replacement.
 */
#include "platform/app/OpenUrl.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace engine {

namespace {
std::function<bool(const std::string&)>& Opener() {
    static std::function<bool(const std::string&)> opener;
    return opener;
}

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}
}  // namespace

std::string UrlEscape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        // Without the unsigned type a byte above 127 could be negative and give a bad table index.
        // The byte 0xC3 splits into 12 and 3 and becomes %C3.
        auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

bool OpenUrl(const std::string& url) {
    if (url.empty()) {
        log::Warn("open link: empty link");
        return false;
    }
    // The replacement's answer is returned unchanged and nothing is logged for it.
    if (Opener()) return Opener()(url);
    // SDL hands the link to the platform's opener directly; no shell sees it.
    if (SDL_OpenURL(url.c_str()) != 0) {
        log::Warn("open link failed: ", SDL_GetError());
        return false;
    }
    return true;
}

void SetUrlOpener(std::function<bool(const std::string&)> opener) { Opener() = std::move(opener); }

}  // namespace engine
