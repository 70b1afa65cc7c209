#pragma once

#include <functional>
#include <string>

namespace engine {

class SceneObject;

// A designer-made object template: a function that fills in a freshly made root
// (children, behaviours, pose). Instantiating names the copy after the template.
struct Template {
    std::string name;
    std::function<void(SceneObject& root)> build;
    // The root's own active flag in the template; copies take it.
    bool active = true;

    explicit operator bool() const { return static_cast<bool>(build); }
};

// Templates reachable by resource path ("Popups/Prefabs/LevelCompletePopup").
class TemplateRegistry {
public:
    static void Register(const std::string& path, Template tpl);
    // nullptr when nothing is registered under the path.
    static const Template* Find(const std::string& path);
    static void Clear();
};

}  // namespace engine
