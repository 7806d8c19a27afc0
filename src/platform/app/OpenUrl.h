#pragma once
// Outside links: percent-encoding for the parts of a link, and handing a
// finished link to the platform (never through a shell).
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Percent-encodes everything but letters, digits and - _ . ~ (a space is %20,
// never '+'). Bytes above 127 are encoded one by one, so UTF-8 passes whole.
std::string UrlEscape(std::string_view text);

// Asks the platform to open `url` (mail client, browser, store). False when
// the platform refused or the link is empty; the reason is logged.
bool OpenUrl(const std::string& url);

// Replaces the platform for tests and tools; an empty function restores it.
void SetUrlOpener(std::function<bool(const std::string&)> opener);

}  // namespace engine
