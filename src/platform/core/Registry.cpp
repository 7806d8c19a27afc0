/*
 * Stores component type records and finds them by name, alias or C++ type. The name table owns the
 * records, while the alias and type tables point into it. Add and AddAlias look up a name before
 * storing it, so that one name can't mean two types. Field and operation lookups then climb from a
 * record through its bases.
 */
#include "Registry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "Assert.h"

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    // The most derived type is searched first, so its entry hides a base entry of the same name.
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        auto it = t->ops.find(n);
        if (it != t->ops.end()) return &it->second;
    }
    return nullptr;
}

// Built on first call, so static registrations in other files can run in any order.
Registry& Registry::Get() {
    static Registry r;
    return r;
}

TypeInfo* Registry::Find(std::string_view name) {
    auto it = byName_.find(name);
    if (it != byName_.end()) return it->second.get();
    auto alias = aliases_.find(name);
    return alias == aliases_.end() ? nullptr : alias->second;
}

TypeInfo* Registry::Find(std::type_index t) {
    auto it = byType_.find(t);
    return it == byType_.end() ? nullptr : it->second;
}

namespace {
std::string Readable(std::type_index t) {
    int status = 0;
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && d ? d : t.name();
    // The demangler allocates with malloc, so free is the match; freeing null is harmless.
    std::free(d);
    return out;
}
}  // namespace

TypeInfo& Registry::Add(std::string name, std::type_index t) {
    // A type already known keeps its first name, and the new name is ignored.
    if (TypeInfo* existing = Find(t)) return *existing;
    // Two types under one name would leave scene data meaning either; the
    // by-type table would also keep the replaced record. Stop here instead.
    if (const TypeInfo* taken = Find(name)) {
        const std::string what = "component name \"" + name + "\" registered twice: by " +
                                 Readable(taken->cppType) + " and by " + Readable(t);
        EngineFatal(__FILE__, __LINE__, what.c_str());
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->cppType = t;
    // Taken before the move empties info. The record stays at this heap address as the maps grow,
    // so stored pointers remain valid.
    TypeInfo& ref = *info;
    byName_[name] = std::move(info);
    byType_[t] = &ref;
    return ref;
}

void Registry::AddAlias(std::string alias, TypeInfo& type) {
    if (const TypeInfo* taken = Find(alias)) {
        // Repeating an alias, or using the type's own name, changes nothing.
        if (taken == &type) return;
        const std::string what = "component name \"" + alias + "\" registered twice: by " +
                                 Readable(taken->cppType) + " and by " + Readable(type.cppType) +
                                 " (as an alias)";
        EngineFatal(__FILE__, __LINE__, what.c_str());
    }
    aliases_[alias] = &type;
}

std::vector<std::string> Registry::DataNames() const {
    std::vector<std::string> out;
    for (auto& [n, t] : byName_)
        if (!t->codeOnly) out.push_back(n);
    for (auto& [n, _] : aliases_) out.push_back(n);
    // The aliases were appended after the names, so the combined list needs sorting.
    std::sort(out.begin(), out.end());
    return out;
}

// Includes code-only types but no aliases; the map already yields names in order.
std::vector<std::string> Registry::Names() const {
    std::vector<std::string> out;
    for (auto& [n, _] : byName_) out.push_back(n);
    return out;
}

}  // namespace engine
