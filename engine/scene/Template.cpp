/*
 * Keeps templates in one process-wide map keyed by path; registering a path again replaces its
 * template.
 */
#include "engine/scene/Template.h"

#include <map>

namespace engine {

namespace {

std::map<std::string, Template>& Registry() {
    static std::map<std::string, Template> registry;
    return registry;
}

}  // namespace

void TemplateRegistry::Register(const std::string& path, Template tpl) {
    Registry()[path] = std::move(tpl);
}

const Template* TemplateRegistry::Find(const std::string& path) {
    const auto it = Registry().find(path);
    // Map nodes don't move, so the pointer outlives later registrations, until Clear.
    return it == Registry().end() ? nullptr : &it->second;
}

void TemplateRegistry::Clear() {
    Registry().clear();
}

}  // namespace engine
