/*
 * Stores rendered clips as one file per entry: a fixed header, then the raw float samples.
 * ContentKey turns the music file's bytes into a key, and PathFor turns that key into the file
 * name Read and Write share. Write fills in the header and a checksum of the samples, and Read
 * accepts an entry only if every header field, the exact file length and the checksum agree. An
 * empty directory switches the cache off: Read then finds nothing and Write returns false.
 */
#include "platform/audio/MusicCache.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace engine::music_cache {
namespace {

constexpr char kMagic[8] = {'V', 'R', 'L', 'N', 'M', 'U', 'S', '1'};

// Goes to disk as raw bytes. The field order leaves no padding (8+4+4+8+8+8 = 40 bytes), so a
// changed field changes the file format.
struct Header {
    char magic[8];
    uint32_t version;
    uint32_t sampleRate;
    uint64_t key;
    uint64_t count;
    uint64_t checksum;
};

uint64_t Fnv(const void* data, size_t n, uint64_t h = 1469598103934665603ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

// The version's hash is the starting value for the content's hash, so a version bump alone gives
// every recipe a new key and file name.
uint64_t ContentKey(std::string_view fileBytes) {
    uint64_t h = Fnv(&kRendererVersion, sizeof kRendererVersion);
    return Fnv(fileBytes.data(), fileBytes.size(), h);
}

std::string PathFor(const std::string& dir, uint64_t key) {
    // Zero-padded to 16 digits: key 255 gives music-00000000000000ff.pcm, 26 characters, well
    // within the buffer.
    char name[40];
    std::snprintf(name, sizeof name, "music-%016llx.pcm", static_cast<unsigned long long>(key));
    return dir + "/" + name;
}

std::string DefaultDir() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/vorlan";
    std::string home;
    if (const char* h = std::getenv("HOME"); h && *h) home = h;
    else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    // A relative home is refused, as the cache's place would then depend on the working directory.
    if (home.empty() || home[0] != '/') return {};
    return home + "/.cache/vorlan";
}

std::shared_ptr<const AudioClip> Read(const std::string& dir, uint64_t key, const std::string& name,
                                      std::string* problem) {
    auto fail = [&](const char* why) -> std::shared_ptr<const AudioClip> {
        if (problem) *problem = why;
        return nullptr;
    };
    if (dir.empty()) return nullptr;
    std::ifstream in(PathFor(dir, key), std::ios::binary);
    if (!in) return nullptr;  // no entry: nothing to say
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return fail("shorter than its header");
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) return fail("not a music cache entry");
    if (h.version != kRendererVersion || h.key != key) return fail("made for another recipe");
    if (h.sampleRate < 8000 || h.sampleRate > 192000) return fail("sample rate out of range");
    // A loop never runs past ten minutes: anything longer is damage.
    if (h.count > static_cast<uint64_t>(h.sampleRate) * 600) return fail("length out of range");
    // Allocated only after the bound above, so a damaged count cannot ask for huge memory: at
    // 44100 Hz the most is 26,460,000 floats.
    std::vector<float> samples(static_cast<size_t>(h.count));
    if (!in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float))))
        return fail("shorter than its samples");
    if (in.peek() != std::char_traits<char>::eof()) return fail("longer than its samples");
    if (Fnv(samples.data(), samples.size() * sizeof(float)) != h.checksum) return fail("checksum mismatch");
    return std::make_shared<const AudioClip>(name, static_cast<int>(h.sampleRate), std::move(samples));
}

bool Write(const std::string& dir, uint64_t key, const AudioClip& clip) {
    if (dir.empty() || clip.lengthOnly()) return false;
    namespace fs = std::filesystem;
    std::error_code ec;
    // An error here is not checked, since a missing directory makes opening the temporary file
    // fail below.
    fs::create_directories(dir, ec);
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.version = kRendererVersion;
    h.sampleRate = static_cast<uint32_t>(clip.sampleRate());
    h.key = key;
    h.count = clip.sampleCount();
    h.checksum = Fnv(clip.samples().data(), clip.sampleCount() * sizeof(float));
    std::string path = PathFor(dir, key);
    // Unique per process and thread: two writers of one entry never share a file.
    std::string tmp = path + ".tmp" + std::to_string(::getpid()) + "-" +
                      std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(clip.samples().data()),
                  static_cast<std::streamsize>(clip.sampleCount() * sizeof(float)));
        // Flushing brings out write errors such as a full disk while the entry can still be
        // dropped, before the rename publishes it.
        if (!out.flush()) {
            out.close();
            fs::remove(tmp, ec);
            return false;
        }
    }
    fs::rename(tmp, path, ec);
    if (!ec) return true;
    fs::remove(tmp, ec);
    return false;
}

}  // namespace engine::music_cache
