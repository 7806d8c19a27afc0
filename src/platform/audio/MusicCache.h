#pragma once
// Rendered music kept on disk between runs, so a level's music costs one file
// read instead of a synthesis. Entries are keyed by the music file's content
// (and the renderer's version): an edited recipe simply misses. An entry is
// checked whole before use; a short, damaged or foreign one is ignored and
// rebuilt, never played.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace engine::music_cache {

// Bump when the renderer's output changes for the same recipe.
constexpr uint32_t kRendererVersion = 1;

uint64_t ContentKey(std::string_view fileBytes);
std::string PathFor(const std::string& dir, uint64_t key);
// $XDG_CACHE_HOME/vorlan (absolute only), else ~/.cache/vorlan; empty if neither.
std::string DefaultDir();

// Null when there is no usable entry; `problem` says why when one was there.
std::shared_ptr<const AudioClip> Read(const std::string& dir, uint64_t key, const std::string& name,
                                      std::string* problem = nullptr);
// Written to a temporary file and renamed, so a reader never sees half of it.
bool Write(const std::string& dir, uint64_t key, const AudioClip& clip);

}  // namespace engine::music_cache
